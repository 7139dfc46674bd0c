#pragma once

#include <stdexcept>

namespace quorvel {

// A palette that cannot be read or taken; what() says why, as the end of a
// sentence that names the file or the sheet.
class PaletteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quorvel

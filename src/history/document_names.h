#pragma once

#include <string>

namespace quorvel {

// What names the document besides its pixels: the save name ("*.bmp" while
// it has no file) and the window title.
struct DocumentNames {
  std::string saveName;
  std::string title;

  friend bool operator==(const DocumentNames&, const DocumentNames&) = default;
};

}  // namespace quorvel

#pragma once

#include <string>

namespace quorvel {

// A library the program runs with: its version as found at run time. The
// codecs name theirs and the About box lists them, so it sits below both.
struct LibraryInfo {
  std::string name;
  std::string version;
  std::string licence;
};

}  // namespace quorvel

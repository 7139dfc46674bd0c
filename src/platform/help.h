#pragma once

#include <string>
#include <vector>

#include "core/library_info.h"

namespace quorvel {

// One action of the editor as the Help window lists it: the key, shortcut or
// mouse button that runs it, the menu caption as the menu shows it (empty for
// none) and what it does.
struct HelpLine {
  std::string input;
  std::string caption;
  std::string description;
};

// The lines of one area of the window, or of the keyboard, or of the menu.
struct HelpSection {
  std::string title;
  std::vector<HelpLine> lines;
};

// What the About box says.
struct AboutInfo {
  std::string program;
  std::string version;
  std::string licence;
  std::vector<LibraryInfo> libraries;
};

}  // namespace quorvel

#pragma once

#include <string>

namespace quorvel {

// The window title of a document without a file, and the save name that says so.
inline const std::string kAppCaption = "Quorvel";
inline const std::string kNoFileName = "*.bmp";

// False for the save name of a document that has no file yet. Only the exact
// text counts: "*.BMP" is a file name.
bool NamesAFile(const std::string& saveName);

// The window title of a document kept in the file at `path`.
std::string DocumentCaption(const std::string& path);

}  // namespace quorvel

/*
 * Tells a real save name from the no-file placeholder and builds window titles.
 */
#include "io/document_name.h"

#include <filesystem>

namespace quorvel {

bool NamesAFile(const std::string& saveName) { return saveName != kNoFileName; }

std::string DocumentCaption(const std::string& path) {
  return kAppCaption + " - " + std::filesystem::path(path).filename().string();
}

}  // namespace quorvel

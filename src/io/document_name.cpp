#include "io/document_name.h"

#include <filesystem>

#include "app/tform1.h"

namespace quorvel {

bool NamesAFile(const std::string& saveName) { return saveName != kNoFileName; }

std::string DocumentCaption(const std::string& path) {
  return kAppCaption + " - " + std::filesystem::path(path).filename().string();
}

}  // namespace quorvel

#pragma once

#include <vector>

#include "core/library_info.h"

namespace quorvel {

// The libraries that the picture files go through, each with the version
// found at run time and its licence, for the About box. A codec that brings a
// library adds its line here.
std::vector<LibraryInfo> PictureLibraries();

}  // namespace quorvel

#pragma once

#include <string>

#include "core/surface.h"

namespace quorvel {

// Reads the BMP file at `path` into a new picture of the file's size. A file
// that is not a BMP and is named as another kind of picture is refused as that
// kind.
// Throws std::runtime_error when the file cannot be read and BmpError when it
// is not a BMP this editor reads; the text names the file.
Surface LoadBmpFile(const std::string& path);

// Writes the picture to `path` as a 24-bit BMP, whatever the extension. The
// file there is replaced only once the new one is complete on disk; on failure
// it is left as it was and std::runtime_error is thrown.
void SaveBmpFile(const Surface& picture, const std::string& path);

}  // namespace quorvel

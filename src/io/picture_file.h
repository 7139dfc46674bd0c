#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/surface.h"

namespace quorvel {

// No picture within kMaxPictureSide comes near this in any kind this editor
// reads (a 24-bit BMP at the largest size is about 805 MB), so only files
// nobody can open are refused.
constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{1} << 30;

// Reads the picture file at `path` (a BMP or a PNG, told apart by its first
// bytes) into a new picture of the file's size. A file of neither kind named
// as another kind of picture is refused as that kind.
// Throws std::runtime_error when the file cannot be read and PictureError
// when it is no picture this editor reads; the text names the file.
Surface LoadPictureFile(const std::string& path);

// As LoadPictureFile, but a file whose header gives a picture wider or
// taller than `maxSide` gives nullopt before its pixels are read.
std::optional<Surface> LoadPictureFileWithin(const std::string& path, int maxSide);

// Whether Save writes `path` as a PNG: its name ends in ".png", in any case.
bool SavesAsPng(const std::string& path);

// Writes the picture to `path`: a PNG (8-bit RGB) when the name says so,
// otherwise a 24-bit BMP whatever the extension. The file there is replaced
// only once the new one is complete (see io/safe_save.h); on failure
// std::runtime_error is thrown.
void SavePictureFile(const Surface& picture, const std::string& path);

}  // namespace quorvel

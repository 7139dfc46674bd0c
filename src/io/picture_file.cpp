/*
 * Loads and saves picture files by path. Loading reads the whole file under a size cap, refuses a
 * file whose bytes are neither known kind but whose extension names another picture kind, then
 * decodes it and puts the path in front of any decode error. LoadPictureFileWithin checks the
 * header's size first. Saving picks PNG or BMP by the name, encodes in memory, then hands the
 * bytes to WriteFileAtomically.
 */
#include "io/picture_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "io/bmp/bmp_codec.h"
#include "io/file_read.h"
#include "io/picture_codec.h"
#include "io/png/png_codec.h"
#include "io/safe_save.h"

namespace quorvel {

namespace {

// Extensions of picture kinds a user may pick by mistake. Their files get an
// error that says what they are; a BMP or PNG under such a name still opens.
constexpr std::array<std::string_view, 26> kOtherPictureExtensions{
    "jpg", "jpeg", "jpe", "jfif", "gif", "tif", "tiff", "webp", "ico",
    "cur", "wmf",  "emf", "svg",  "xpm", "xbm", "pbm",  "pgm",  "ppm",
    "pnm", "tga",  "psd", "heic", "heif", "avif", "jxl", "pcx"};

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // extension() keeps the dot, so "Photo.JPG" gives ".JPG" and then "jpg"; a name without an
  // extension stays empty.
  if (!ext.empty()) ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

void RejectOtherPictureKinds(const std::string& path, std::span<const std::uint8_t> head) {
  const std::string ext = LowerExtension(path);
  // The bytes decide first: a real BMP or PNG named ".jpg" goes on to decoding, and an unknown
  // file with an unlisted extension is left for DecodePicture to report.
  if (KindOf(head) != PictureKind::Unknown ||
      std::find(kOtherPictureExtensions.begin(), kOtherPictureExtensions.end(), ext) ==
          kOtherPictureExtensions.end()) {
    return;
  }
  throw PictureError("Cannot open " + path + ": ." + ext +
                     " pictures cannot be opened, only BMP and PNG files");
}

Surface Decode(const std::string& path, const FileReader& file) {
  const FileBytes bytes = file.All();
  RejectOtherPictureKinds(path, bytes);
  try {
    return DecodePicture(bytes);
  } catch (const PictureError& e) {
    // Reading errors from All() come before the try and pass through unchanged.
    throw PictureError("Cannot open " + path + ": " + e.what());
  }
}

}  // namespace

Surface LoadPictureFile(const std::string& path) {
  return Decode(path, FileReader(path, kMaxPictureFileBytes));
}

std::optional<Surface> LoadPictureFileWithin(const std::string& path, int maxSide) {
  const FileReader file(path, kMaxPictureFileBytes);
  // Only the head bytes are looked at here, and the same reader then serves Decode.
  if (HeaderShowsLargerThan(file.Head(kPictureHeadBytes), maxSide)) return std::nullopt;
  return Decode(path, file);
}

bool SavesAsPng(const std::string& path) {
  constexpr std::string_view kPng = ".png";
  if (path.size() < kPng.size()) return false;
  // Only the path's characters are lowered, so "a.PNG" matches; a name shorter than four
  // characters was already refused.
  return std::equal(kPng.begin(), kPng.end(), path.end() - kPng.size(), path.end(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void SavePictureFile(const Surface& picture, const std::string& path) {
  if (SavesAsPng(path)) {
    const PngBytes bytes = EncodePng(picture);
    // The lambda runs inside WriteFileAtomically, while `bytes` is still alive.
    WriteFileAtomically(path, [&](ByteSink& file) { file.Write(bytes.Bytes()); });
    return;
  }
  const BmpBytes bytes = EncodeBmp24Buffer(picture);
  WriteFileAtomically(path, [&](ByteSink& file) { file.Write(bytes); });
}

}  // namespace quorvel

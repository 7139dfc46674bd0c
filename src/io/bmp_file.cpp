#include "io/bmp_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "io/bmp_codec.h"
#include "io/file_read.h"
#include "io/safe_save.h"

namespace quorvel {

namespace {

// No BMP of a picture within kMaxBmpSide comes near this (24 bits at the
// largest size is about 805 MB), so only files nobody can open are refused.
constexpr std::uint64_t kMaxBmpFileBytes = std::uint64_t{1} << 30;

// Extensions of picture kinds a user may pick by mistake. Their files get an
// error that says what they are; a BMP under such a name (Save writes BMP
// whatever the name) still opens.
constexpr std::array<std::string_view, 27> kOtherPictureExtensions{
    "png", "jpg", "jpeg", "jpe", "jfif", "gif",  "tif",  "tiff", "webp",
    "ico", "cur", "wmf",  "emf", "svg",  "xpm",  "xbm",  "pbm",  "pgm",
    "ppm", "pnm", "tga",  "psd", "heic", "heif", "avif", "jxl",  "pcx"};

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool HasBmpSignature(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

void RejectOtherPictureKinds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string ext = LowerExtension(path);
  if (HasBmpSignature(bytes) ||
      std::find(kOtherPictureExtensions.begin(), kOtherPictureExtensions.end(), ext) ==
          kOtherPictureExtensions.end()) {
    return;
  }
  throw BmpError("Cannot open " + path + ": ." + ext +
                 " pictures cannot be opened, only BMP files");
}

}  // namespace

Surface LoadBmpFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path, kMaxBmpFileBytes);
  RejectOtherPictureKinds(path, bytes);
  try {
    return DecodeBmp(bytes);
  } catch (const BmpError& e) {
    throw BmpError("Cannot open " + path + ": " + e.what());
  }
}

void SaveBmpFile(const Surface& picture, const std::string& path) {
  const BmpBytes bytes = EncodeBmp24Buffer(picture);
  WriteFileAtomically(path, [&](ByteSink& file) { file.Write(bytes); });
}

}  // namespace quorvel

/*
 * Recognises GIF and WebP files by their leading signature bytes and hands the whole file to the
 * matching animation decoder. IsAnimationFile looks only at the file's first bytes and turns any
 * exception into false. LoadAnimationFile reads the whole file under the same size cap, tries GIF
 * before WebP, and rethrows decoder errors with the path in the message.
 */
#include "io/animation_file.h"

#include <algorithm>
#include <array>
#include <exception>

#include "io/common/picture_error.h"
#include "io/file_read.h"
#include "io/gif/gif_reader.h"
#include "io/webp/webp_reader.h"

namespace quorvel {

namespace {

// A GIF or WebP file is read whole, like any picture; nobody makes an
// animation this long, so only files nobody could import are refused.
constexpr std::uint64_t kMaxAnimationFileBytes = std::uint64_t{1} << 30;
// Twelve bytes cover both signatures: the six of a GIF, and RIFF followed by WEBP at offset 8.
constexpr std::size_t kHeadBytes = 12;

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
  // The size check comes first, so a head too short for the text, such as 10 bytes checked for
  // WEBP at offset 8, gives false instead of reading past its end.
  return bytes.size() >= at + text.size() && std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

bool IsGif(std::span<const std::uint8_t> head) {
  return StartsWith(head, 0, "GIF87a") || StartsWith(head, 0, "GIF89a");
}

bool IsWebp(std::span<const std::uint8_t> head) {
  return StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WEBP");
}

}  // namespace

bool IsAnimationKind(std::span<const std::uint8_t> head) { return IsGif(head) || IsWebp(head); }

bool IsAnimationFile(const std::string& path) {
  try {
    return IsAnimationKind(FileReader(path, kMaxAnimationFileBytes).Head(kHeadBytes));
  } catch (const std::exception&) {
    return false;
  }
}

AnimationFrames LoadAnimationFile(const std::string& path, int side, std::size_t most) {
  const FileBytes bytes = ReadWholeFile(path, kMaxAnimationFileBytes);
  const std::span<const std::uint8_t> all(bytes.data(), bytes.size());
  try {
    if (IsGif(all)) return DecodeGifAnimation(all, side, most);
    if (IsWebp(all)) return DecodeWebpAnimation(all, side, most);
  } catch (const PictureError& e) {
    // Only PictureError is rewrapped; any other exception passes out unchanged.
    throw PictureError("Cannot import " + path + ": " + e.what());
  }
  throw PictureError("Cannot import " + path + ": it is not a GIF or WebP animation");
}

}  // namespace quorvel

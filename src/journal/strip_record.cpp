/*
 * Turns the animation strip into a payload of fixed size and back. The count and each duration go
 * first as raw 32-bit numbers, then every pixel of the frames surface as three bytes. EncodeStrip
 * and DecodeStrip walk the bytes in the same order, so a change to one must be matched in the
 * other.
 */
#include "journal/strip_record.h"

#include <cstdint>
#include <cstring>

namespace quorvel {

namespace {

// The cells lie side by side in one surface, so its width is one cell side per frame.
constexpr int kWidth = kStripRecordCell * kStripFrames;
constexpr std::size_t kNumbers = 1 + kStripFrames;
// Every payload has exactly this size: four bytes per number, three per pixel of the cell-high
// surface. DecodeStrip refuses any other length, so no read runs past the end.
constexpr std::size_t kSize = 4 * kNumbers + std::size_t{3} * kWidth * kStripRecordCell;

// Copies the number's bytes as they lie in memory, so the machine's byte order is the journal's.
void PutNumber(unsigned char*& at, std::int32_t value) {
  std::memcpy(at, &value, sizeof value);
  at += sizeof value;
}

std::int32_t TakeNumber(const unsigned char*& at) {
  std::int32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

}  // namespace

Bytes EncodeStrip(const StripState& strip) {
  Bytes bytes(kSize);
  unsigned char* at = bytes.data();
  PutNumber(at, strip.count);
  for (const std::int32_t duration : strip.durations) PutNumber(at, duration);
  for (int y = 0; y < kStripRecordCell; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color c = strip.frames.GetPixel(x, y);
      *at++ = static_cast<unsigned char>(c);
      *at++ = static_cast<unsigned char>(c >> 8);
      *at++ = static_cast<unsigned char>(c >> 16);
    }
  }
  return bytes;
}

std::optional<StripState> DecodeStrip(std::span<const unsigned char> payload) {
  if (payload.size() != kSize) return std::nullopt;
  const unsigned char* at = payload.data();
  StripState strip;
  strip.count = TakeNumber(at);
  // Refuses a count outside 2 .. kStripFrames before any pixel is read.
  if (strip.count < 2 || strip.count > kStripFrames) return std::nullopt;
  for (std::int32_t& duration : strip.durations) {
    duration = TakeNumber(at);
    if (!IsFrameDuration(duration)) return std::nullopt;
  }
  for (int y = 0; y < kStripRecordCell; ++y) {
    Color* row = strip.frames.Row(y);
    // The bytes come low first, as EncodeStrip wrote them, so Rgb takes them in reverse order.
    for (int x = 0; x < kWidth; ++x, at += 3) row[x] = Rgb(at[2], at[1], at[0]);
  }
  return strip;
}

}  // namespace quorvel

#include "io/bmp/bmp_run_length.h"

#include <algorithm>

#include "io/bmp/bmp_codec.h"

namespace quorvel::bmp {

namespace {

// Escape codes: a zero count followed by one of these.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kDelta = 2;

[[noreturn]] void Truncated() { throw BmpError("BMP run-length data ends before the picture does"); }

// Walks the codes, keeping the position clamped to the picture so that no
// sequence of codes can overflow it.
class RunReader {
 public:
  RunReader(std::span<const std::uint8_t> data, const Layout& layout, Surface& picture)
      : data_(data),
        layout_(layout),
        pixels_(picture.Pixels()),
        fourBits_(layout.format == PixelFormat::Rle4) {}

  void Run() {
    while (line_ < layout_.height) {
      const std::uint8_t count = Next();
      const std::uint8_t code = Next();
      if (count > 0) {
        PutRun(count, code);
      } else if (code == kEndOfLine) {
        NewLine(1);
      } else if (code == kEndOfPicture) {
        return;
      } else if (code == kDelta) {
        const std::uint8_t right = Next();
        const std::uint8_t up = Next();
        Advance(right);
        if (up > 0) NewLine(up, x_);
      } else {
        PutAbsolute(code);
      }
    }
  }

 private:
  std::uint8_t Next() {
    if (at_ >= data_.size()) Truncated();
    return data_[at_++];
  }

  void NewLine(int lines, int x = 0) {
    line_ = std::min(line_ + lines, layout_.height);
    x_ = x;
  }

  void Advance(int pixels) { x_ = std::min(x_ + pixels, layout_.width); }

  Color* Row() {
    const int y = layout_.topDown ? line_ : layout_.height - 1 - line_;
    return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(layout_.width);
  }

  // Alternating nibbles of `pair` in RLE4, the one index `pair` in RLE8.
  void PutRun(int count, std::uint8_t pair) {
    Color* row = Row();
    const int end = std::min(x_ + count, layout_.width);
    if (!fourBits_) {
      std::fill(row + x_, row + end, layout_.palette[pair]);
    } else {
      const Color colours[2] = {layout_.palette[pair >> 4], layout_.palette[pair & 0xF]};
      for (int i = 0; x_ + i < end; ++i) row[x_ + i] = colours[i & 1];
    }
    x_ = end;
  }

  // `count` indices stored as they are, padded to an even number of bytes.
  void PutAbsolute(int count) {
    const std::size_t bytes = fourBits_ ? (static_cast<std::size_t>(count) + 1) / 2 : count;
    if (data_.size() - at_ < bytes) Truncated();
    const std::uint8_t* in = data_.data() + at_;
    Color* row = Row();
    for (int i = 0; i < count && x_ < layout_.width; ++i, ++x_) {
      const std::uint8_t index = fourBits_ ? (in[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0xF : in[i];
      row[x_] = layout_.palette[index];
    }
    // The pad byte may be missing at the very end of the file.
    at_ = std::min(data_.size(), at_ + (bytes + 1) / 2 * 2);
  }

  std::span<const std::uint8_t> data_;
  const Layout& layout_;
  Color* pixels_;  // the picture's, layout_.width a row
  bool fourBits_;
  std::size_t at_ = 0;
  int line_ = 0;  // counted in file order, from the first row stored
  int x_ = 0;
};

}  // namespace

void ReadRunLength(std::span<const std::uint8_t> bytes, const Layout& layout, Surface& picture) {
  RunReader(bytes.subspan(layout.pixelOffset), layout, picture).Run();
}

}  // namespace quorvel::bmp

#pragma once

#include <cstdint>

#include "core/surface.h"

// Converters between one row of 24-bit pixels, three bytes each, blue first
// (as BMP files and journals store them), and one row of a Surface. Input
// rows hold exactly the bytes of `width` pixels; nothing past them is read.
namespace quorvel {

void ReadRow24(const std::uint8_t* in, Color* out, int width);
// The same for pixels stored red, green, blue (as PNG stores them).
void ReadRowRedFirst24(const std::uint8_t* in, Color* out, int width);
void WriteRow24(const Color* in, std::uint8_t* out, int width);

// ReadRow24 in the shape of the other row readers.
struct Rows24 {
  void Read(const std::uint8_t* in, Color* out, int width) const { ReadRow24(in, out, width); }
};

}  // namespace quorvel

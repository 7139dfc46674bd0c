#pragma once

#include <cstdint>

#include "core/surface.h"

// Converters between one row of BMP pixel bytes and one row of a Surface.
// Input rows hold exactly the bytes of `width` pixels; nothing past them is read.
namespace quorvel::bmp {

void ReadRow24(const std::uint8_t* in, Color* out, int width);
void WriteRow24(const Color* in, std::uint8_t* out, int width);

// Palette rows, most significant bits first; palette has 256 entries.
void ReadRow8(const std::uint8_t* in, Color* out, int width, const Color* palette);
void ReadRow4(const std::uint8_t* in, Color* out, int width, const Color* palette);
void ReadRow1(const std::uint8_t* in, Color* out, int width, const Color* palette);

}  // namespace quorvel::bmp

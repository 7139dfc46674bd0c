#pragma once

#include <cstdint>

#include "core/frame_durations.h"
#include "core/palette.h"

namespace quorvel {

// The last window origin at which the 32 x 32 window lies wholly inside a
// 320 x 320 sheet. Clicks and arrow keys keep the origin within 0 .. 288
// whatever size an opened picture gave the sheet.
constexpr int kLastOrigin = 288;

// Everything the editor remembers between two events besides the pixels of
// its image areas. Plain data: the handlers read and assign the fields.
struct EditorState {
  std::int32_t OrgX = 0;  // window's top-left on the sheet, multiples of 8 in 0..288
  std::int32_t OrgY = 0;
  std::int32_t LeftCol = 0;  // palette index; 0 draws the empty-cell pictures
  std::int32_t LeftColX = 0;  // swatch x in the palette picture
  std::int32_t LeftColY = 0;
  std::int32_t RightCol = 0;
  std::int32_t RightColX = 0;
  std::int32_t RightColY = 0;
  ColourTable ColTable{};
  ColourLookup ColLookup;  // answers exactly as a scan of ColTable would
  std::int32_t AnimCount = 0;  // frames played, 2..9
  std::int32_t AnimFrame = 0;  // frame cell the next tick shows
  FrameDurations AnimDurations = DefaultFrameDurations();  // each frame cell's time, ms
  std::int32_t RClickMode = 0;  // right button on the sheet: 1 copy, 2 mask, 3 paste
  std::int32_t EditSize = 0;  // side of the block: 8, 16 or 32

  // ColTable lookup: first match from index 0, 0 when nothing matches.
  int IndexOf(Color c) const { return ColLookup.IndexOf(c); }
};

}  // namespace quorvel

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A rectangle of a picture, in its pixels.
struct FrameRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const FrameRect&) const = default;
};

// One frame or tile of an exported picture: its name, where it lies and how
// long it shows.
struct SheetFrame {
  std::string name;
  FrameRect rect;
  int duration = 0;  // milliseconds
};

// An exported picture as the frames or tiles it is made of. They lie on a
// grid from the top-left with no gaps, all of one size.
struct SheetLayout {
  int width = 0;  // the whole picture
  int height = 0;
  std::vector<SheetFrame> frames;
  bool animation = false;  // the frames play in turn, the first to the last
};

// Where frame `index` (from 0) of a sprite strip of frames of w x h lies:
// side by side, the first at the left.
FrameRect StripFrameRect(int index, int w, int h);

// A sprite strip of one frame per duration, each w x h before the picture is
// enlarged `scale` times; frames "frame_1", "frame_2", ... in strip order.
SheetLayout StripLayout(int w, int h, std::span<const int> durations, int scale);

// Every whole tile x tile square of a sheet of width x height, in reading
// order, named "tile_COLUMN_ROW" (from 0), in the picture enlarged `scale`
// times. Squares cut by the sheet's right or bottom edge are left out. Each
// shows `duration` milliseconds.
SheetLayout TileLayout(int width, int height, int tile, int scale, int duration);

// Whether the data can name `text` as it stands: UTF-8 without control
// characters, as a file name must be to appear in JSON or XML.
bool IsPlainText(std::string_view text);

}  // namespace quorvel

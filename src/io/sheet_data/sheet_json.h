#pragma once

#include <string>

#include "io/sheet_data/sheet_layout.h"

namespace quorvel {

// The two ways the JSON layout lists its frames: an array in order, or an
// object keyed by each frame's name (in order too).
enum class JsonFrames { Array, Hash };

// The sprite-sheet JSON that game frameworks read: `frames`, each with its
// rectangle, sizes and duration, and `meta`, naming `image` (the picture's
// name relative to the JSON file) and its size. An animation gets one frame
// tag over all its frames, named `tagName`. Names must be plain text
// (IsPlainText).
std::string SheetJson(const SheetLayout& layout, JsonFrames frames, const std::string& image,
                      const std::string& tagName);

}  // namespace quorvel

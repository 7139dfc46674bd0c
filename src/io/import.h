#pragma once

#include "core/editor_state.h"
#include "core/surface.h"

namespace quorvel {

// The largest picture side that a paste accepts, in either direction.
constexpr int kMaxImportSide = 320;

bool ImportTooBig(const Surface& picture);

// Writes every pixel of `picture` opaquely into `sheet` with its top-left at
// (left, top), each as the palette picture's colour at the sample point of
// its ColTable index, so colours off the palette come out as index 0. What
// falls outside the sheet is dropped. Nothing is marked for repainting.
void WriteReducedToPalette(const Surface& picture, const EditorState& state,
                           const Surface& palettePicture, Surface& sheet, int left, int top);

}  // namespace quorvel

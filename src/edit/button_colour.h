#pragma once

#include "core/editor_state.h"
#include "core/palette.h"
#include "platform/input.h"

namespace quorvel {

// A mouse button's colour: its palette index and the top-left of its swatch in
// the palette picture. The drawing tools copy pixels from the swatch; the
// index only tells the empty colour 0 from the others.
struct ButtonColour {
  int index = 0;
  int swatchX = 0;
  int swatchY = 0;
};

constexpr ButtonColour ButtonColourOf(int index) {
  return {index, palette::SwatchX(index), palette::SwatchY(index)};
}

// The colour of the left or the right button; any other button reads as the left one.
ButtonColour ColourOfButton(const EditorState& state, MouseButton button);
// Writes the three values of the button's colour together; other buttons have no colour.
void StoreButtonColour(EditorState& state, MouseButton button, ButtonColour colour);

}  // namespace quorvel

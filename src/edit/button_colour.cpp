/*
 * Reads and writes a button's colour through the three EditorState fields kept for the left or the
 * right button.
 */
#include "edit/button_colour.h"

namespace quorvel {

ButtonColour ColourOfButton(const EditorState& state, MouseButton button) {
  if (button == MouseButton::Right) return {state.RightCol, state.RightColX, state.RightColY};
  return {state.LeftCol, state.LeftColX, state.LeftColY};
}

void StoreButtonColour(EditorState& state, MouseButton button, ButtonColour colour) {
  // Any button but Left or Right is ignored here, whereas reading treats it as Left.
  if (button == MouseButton::Left) {
    state.LeftCol = colour.index;
    state.LeftColX = colour.swatchX;
    state.LeftColY = colour.swatchY;
  } else if (button == MouseButton::Right) {
    state.RightCol = colour.index;
    state.RightColX = colour.swatchX;
    state.RightColY = colour.swatchY;
  }
}

}  // namespace quorvel

#pragma once

#include "platform/input.h"

namespace quorvel {

// What a press or a move on the zoom view does, chosen by buttons and modifiers.
enum class ZoomTool { None, Pen, RunFill, Pick, Replace };

struct ZoomAction {
  ZoomTool tool = ZoomTool::None;
  MouseButton colour = MouseButton::Left;  // whose colour is drawn or picked into
};

// Only Shift and Ctrl choose the tool; Alt and the double-click mark are ignored.
ZoomAction PressAction(MouseButton button, ShiftState shift);
// A drag with both buttons held uses the left colour and never replaces colours.
ZoomAction MoveAction(ShiftState shift);

}  // namespace quorvel

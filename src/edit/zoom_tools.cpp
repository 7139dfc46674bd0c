#include "edit/zoom_tools.h"

namespace quorvel {

namespace {

ZoomTool ToolFor(ShiftState shift) {
  if (shift.Ctrl) return ZoomTool::Pick;
  return shift.Shift ? ZoomTool::RunFill : ZoomTool::Pen;
}

}  // namespace

ZoomAction PressAction(MouseButton button, ShiftState shift) {
  if (button != MouseButton::Left && button != MouseButton::Right) return {};
  // The replacement is the left button's alone; Ctrl+Shift on the right one picks.
  if (button == MouseButton::Left && shift.Ctrl && shift.Shift) {
    return {ZoomTool::Replace, MouseButton::Left};
  }
  return {ToolFor(shift), button};
}

ZoomAction MoveAction(ShiftState shift) {
  if (shift.Left) return {ToolFor(shift), MouseButton::Left};
  if (shift.Right) return {ToolFor(shift), MouseButton::Right};
  return {};
}

}  // namespace quorvel

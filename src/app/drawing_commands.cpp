/*
 * Handles the zoom view and its help text. A press or drag position in view pixels becomes a
 * window cell, PressAction or MoveAction picks a tool and colour, and Apply sends it to PutPix,
 * SetButtonColour or ChangeCol. Pen and run fill work in window cells; pick and replace work on
 * the sheet pixel under the cell, found by adding the window origin. The help list is built by
 * asking PressAction itself, so it always matches what a press does. Undo steps are closed on
 * press and on release, so each drag forms one step.
 */
#include <string>

#include "app/help_lists.h"
#include "app/tform1.h"
#include "edit/button_colour.h"
#include "edit/colour_replace.h"
#include "edit/run_fill.h"
#include "edit/zoom_tools.h"

namespace quorvel {

namespace {

// The view's side in pixels: kWindowSize cells, each palette::kCell pixels wide.
constexpr int kZoomSize = palette::kCell * kWindowSize;

// Negative coordinates must be refused here: the later division truncates toward zero, so x = -5
// would otherwise land in cell 0.
bool InZoomView(int x, int y) { return x >= 0 && y >= 0 && x < kZoomSize && y < kZoomSize; }

// col and row are window cells; PutPix takes them as they are, while pick and replace need sheet
// coordinates.
void Apply(TForm1& form, ZoomAction action, int col, int row) {
  const int sheetX = form.State.OrgX + col;
  const int sheetY = form.State.OrgY + row;
  const ButtonColour colour = ColourOfButton(form.State, action.colour);
  switch (action.tool) {
    case ZoomTool::None:
      return;
    case ZoomTool::Pen:
    case ZoomTool::RunFill:
      form.PutPix(col, row, colour.index, colour.swatchX, colour.swatchY,
                  action.tool == ZoomTool::RunFill);
      return;
    case ZoomTool::Pick:
      // Sets the clicked button's colour to the index of the sheet pixel under the cell.
      form.SetButtonColour(action.colour, form.Colnom(sheetX, sheetY));
      return;
    case ZoomTool::Replace:
      form.ChangeCol(sheetX, sheetY);
      return;
  }
}

// Only the help list uses this text; ZoomTool::None, and any value outside the cases, reads
// "nothing".
std::string Describe(ZoomAction action) {
  const std::string colour = action.colour == MouseButton::Left ? "the left colour" : "the right colour";
  switch (action.tool) {
    case ZoomTool::Pen:
      return "Pen: sets the cell to " + colour + "; drag to draw on";
    case ZoomTool::RunFill:
      return "Run fill: sets the cell and its run of same-coloured cells in the row to " + colour;
    case ZoomTool::Pick:
      return "Pick: makes the cell's colour " + colour;
    case ZoomTool::Replace:
      return "Replace: every pixel of the window in the cell's colour becomes " + colour;
    case ZoomTool::None:
      break;
  }
  return "nothing";
}

}  // namespace

// What each button does with each modifier, asked of the very function that
// chooses the tool on a press.
std::vector<HelpLine> ZoomViewHelp() {
  struct Modifiers {
    const char* name;
    ShiftState shift;
  };
  // Four modifier sets for each of two buttons, so the list has eight lines: left button first,
  // each in this order.
  const Modifiers modifiers[] = {
      {"", {}}, {"Shift+", {.Shift = true}}, {"Ctrl+", {.Ctrl = true}},
      {"Ctrl+Shift+", {.Shift = true, .Ctrl = true}}};
  std::vector<HelpLine> lines;
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    for (const Modifiers& held : modifiers) {
      const std::string input = held.name + ButtonHelpName(button);
      lines.push_back({input, "", Describe(PressAction(button, held.shift))});
    }
  }
  return lines;
}

// x and y are window cells; the fill or set writes through WindowViews, which holds the four
// pictures and the window origin.
void TForm1::PutPix(int x, int y, int index, int swatchX, int swatchY, bool run) {
  const std::optional<OnionSkin> onion = Onion();
  const WindowViews views{Image1.Picture, Image8.Picture, Image3.Picture, Image6.Picture,
                          State.OrgX,     State.OrgY,     onion ? &*onion : nullptr};
  const ButtonColour colour{index, swatchX, swatchY};
  if (run) {
    FillRun(views, x, y, colour);
  } else {
    SetCell(views, x, y, colour);
  }
  // The views a fill or set may touch are repainted after it.
  Image1.Repaint();
  Image3.Repaint();
  Image8.Repaint();
}

void TForm1::ChangeCol(int sheetX, int sheetY) {
  const Color from = Image3.Picture.GetPixel(sheetX, sheetY);
  // The target colour is read one pixel inside the swatch at State.LeftColX, State.LeftColY.
  const Color to = Image2.Picture.GetPixel(State.LeftColX + 1, State.LeftColY + 1);
  // Only pixels inside the window at the current origin are replaced.
  ReplaceInWindow(Image3.Picture, State.OrgX, State.OrgY, from, to);
  Image3.Repaint();
  Hyoji();
}

// A press and the moves of its drag until the release make one undo step.
void TForm1::Image1MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  // Closing before the press makes the press start a new undo step; the moves that follow join it
  // until Image1MouseUp closes it.
  DocumentHistory.Close();
  // While another button holds the capture, a press can arrive from outside
  // the view; it must not reach sheet pixels beyond the window.
  if (!InZoomView(x, y)) return;
  Apply(*this, PressAction(button, shift), x / palette::kCell, y / palette::kCell);
}

void TForm1::Image1MouseMove(ShiftState shift, int x, int y) {
  // Any move hides Image10, even one outside the view.
  if (Image10.Visible) Image10.Visible = false;
  if (!InZoomView(x, y)) return;
  Apply(*this, MoveAction(shift), x / palette::kCell, y / palette::kCell);
}

void TForm1::Image1MouseUp(MouseButton, ShiftState, int, int) { DocumentHistory.Close(); }

}  // namespace quorvel

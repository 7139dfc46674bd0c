#include "app/help_lists.h"
#include "app/tform1.h"
#include "edit/button_colour.h"

namespace quorvel {

namespace {

constexpr int kSwatch = palette::kSwatch;

bool InPaletteView(int x, int y) {
  return x >= 0 && y >= 0 && x < palette::kPictureWidth && y < palette::kGridHeight;
}

}  // namespace

void TForm1::Image2MouseDown(MouseButton button, ShiftState, int x, int y) {
  // While another button holds the capture, a press can arrive here from
  // outside the view; it lands on no swatch.
  if (!InPaletteView(x, y)) return;
  SetButtonColour(button, x / kSwatch + palette::kColumns * (y / kSwatch));
}

void TForm1::SetButtonColour(MouseButton button, int index) {
  if (button != MouseButton::Left && button != MouseButton::Right) return;
  const ButtonColour colour = ButtonColourOf(index);
  StoreButtonColour(State, button, colour);
  const int half = button == MouseButton::Left ? 0 : kSwatch;
  Image5.Picture.CopyRect(half, 0, kSwatch, kSwatch, Image6.Picture, colour.swatchX,
                          colour.swatchY);
  Image5.Repaint();
}

}  // namespace quorvel

namespace quorvel {

// Each button takes its own colour; the modifiers are not looked at.
std::vector<HelpLine> PaletteHelp() {
  std::vector<HelpLine> lines;
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    const std::string side = button == MouseButton::Left ? "left" : "right";
    lines.push_back({ButtonHelpName(button), "",
                     "Makes the clicked colour the " + side + " colour, shown on the " + side +
                         " of the indicator; Shift and Ctrl change nothing"});
  }
  return lines;
}

}  // namespace quorvel

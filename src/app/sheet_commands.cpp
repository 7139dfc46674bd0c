/*
 * Handles the mouse on the sheet, Image3. One table of buttons sends the left button to choosing
 * the zoom window's origin and the right one to stamping, and the same table, together with the
 * right-click modes, gives the sheet's help lines. Moving over the sheet places the hover marker
 * on the grid of the edit size. The edit-size items set State.EditSize, which the window choice
 * and the marker both read.
 */
#include <string>

#include "app/help_lists.h"
#include "app/tform1.h"
#include "edit/sheet_grid.h"

namespace quorvel {

namespace {

void ChooseWindow(TForm1& form, int x, int y) {
  // Both coordinates snap through WindowOriginAt on the current edit size, and Hyoji redraws the
  // views for the new origin before the labels show it.
  form.State.OrgX = WindowOriginAt(x, form.State.EditSize);
  form.State.OrgY = WindowOriginAt(y, form.State.EditSize);
  form.Hyoji();
  form.Label1.Caption = "X=" + std::to_string(form.State.OrgX);
  form.Label2.Caption = "Y=" + std::to_string(form.State.OrgY);
}

void StampAt(TForm1& form, int x, int y) { form.Stamp(x, y); }

// The sheet's buttons; the modifiers are not looked at, other buttons do nothing.
struct SheetButton {
  MouseButton button;
  void (*press)(TForm1& form, int x, int y);
  const char* help;  // for the right button, the stamp modes say more
};

constexpr SheetButton kSheetButtons[] = {
    {MouseButton::Left, ChooseWindow,
     "Chooses the window (on the grid of the edit size) that the zoom view shows; Shift and "
     "Ctrl change nothing"},
    {MouseButton::Right, StampAt, "Stamps onto the block under the pointer"},
};

}  // namespace

void TForm1::Image3MouseDown(MouseButton button, ShiftState, int x, int y) {
  for (const SheetButton& entry : kSheetButtons) {
    // Every entry whose button matches is called, so a button with no entry does nothing and the
    // shift state is never read.
    if (entry.button == button) entry.press(*this, x, y);
  }
}

// The right button in each right-click mode, by the mode items' captions.
std::vector<HelpLine> SheetHelp(const TForm1& form) {
  std::vector<HelpLine> lines;
  for (const SheetButton& entry : kSheetButtons) {
    if (entry.button != MouseButton::Right) {
      lines.push_back({ButtonHelpName(entry.button), "", entry.help});
      continue;
    }
    // The right button gets one help line for each item of K4, with its help joined to the stamp
    // help of that item's Tag.
    for (const MenuItem* mode : form.K4.Items()) {
      lines.push_back({ButtonHelpName(entry.button), MenuPath(*mode),
                       std::string(entry.help) + ": " + StampModeHelp(mode->Tag) +
                           "; Shift and Ctrl change nothing"});
    }
  }
  return lines;
}

void TForm1::Image3MouseMove(ShiftState, int x, int y) {
  Image10.Visible = true;
  // The offset from HoverOriginAt is measured inside the sheet, so Image3's own Left and Top are
  // added to place Image10.
  Image10.Left = Image3.Left + HoverOriginAt(x, State.EditSize);
  Image10.Top = Image3.Top + HoverOriginAt(y, State.EditSize);
}

void TForm1::N16dot1Click(MenuItem& item) {
  item.SetChecked(true);
  // The item's Tag becomes the block size; nothing is redrawn here, so the change shows at the
  // next click or move that reads EditSize.
  State.EditSize = item.Tag;
}

}  // namespace quorvel

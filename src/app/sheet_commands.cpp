#include <string>

#include "app/tform1.h"
#include "edit/sheet_grid.h"

namespace quorvel {

void TForm1::Image3MouseDown(MouseButton button, ShiftState, int x, int y) {
  if (button == MouseButton::Right) {
    Stamp(x, y);
    return;
  }
  if (button != MouseButton::Left) return;
  State.OrgX = WindowOriginAt(x, State.EditSize);
  State.OrgY = WindowOriginAt(y, State.EditSize);
  Hyoji();
  Label1.Caption = "X=" + std::to_string(State.OrgX);
  Label2.Caption = "Y=" + std::to_string(State.OrgY);
}

void TForm1::Image3MouseMove(ShiftState, int x, int y) {
  Image10.Visible = true;
  Image10.Left = Image3.Left + HoverOriginAt(x, State.EditSize);
  Image10.Top = Image3.Top + HoverOriginAt(y, State.EditSize);
}

void TForm1::N16dot1Click(MenuItem& item) {
  item.SetChecked(true);
  State.EditSize = item.Tag;
}

}  // namespace quorvel

#include <cstddef>

#include "app/tform1.h"
#include "app/window_moves.h"

namespace quorvel {

namespace {

struct ArrowKey {
  int key;
  int dx;
  int dy;
  void (TForm1::*roll)();
};

constexpr ArrowKey kArrows[] = {
    {vk::kLeft, -1, 0, &TForm1::RollLeft},
    {vk::kUp, 0, -1, &TForm1::RollUp},
    {vk::kRight, 1, 0, &TForm1::RollRight},
    {vk::kDown, 0, 1, &TForm1::RollDown},
};

// Letter keys run their menu command whatever modifiers are held.
struct LetterKey {
  int key;
  void (TForm1::*handler)(MenuItem&);
  MenuItem TForm1::*item;
};

constexpr LetterKey kLetters[] = {
    {'A', &TForm1::Animeon1Click, &TForm1::Animeon1},
    {'M', &TForm1::Mirror1Click, &TForm1::Mirror1},
    {'R', &TForm1::K2Click, &TForm1::K2},
    {'U', &TForm1::K1Click, &TForm1::K1},
};

void ShowZoomCursor(TForm1& form, int cursor) {
  form.Image1.Cursor = cursor;
  form.Svc.RefreshCursor();
}

// The labels keep the position of the last click on the sheet; at the limit
// nothing is redrawn.
void MoveWindow(TForm1& form, const ArrowKey& arrow) {
  const int x = MovedOrigin(form.State.OrgX, form.State.EditSize, arrow.dx);
  const int y = MovedOrigin(form.State.OrgY, form.State.EditSize, arrow.dy);
  if (x == form.State.OrgX && y == form.State.OrgY) return;
  form.State.OrgX = x;
  form.State.OrgY = y;
  form.Hyoji();
}

template <typename Entry, std::size_t N>
const Entry* Find(const Entry (&table)[N], int key) {
  for (const Entry& entry : table) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

// Only the arrows look at the modifiers, and only at Ctrl.
void TForm1::FormKeyDown(int& key, ShiftState shift) {
  if (key == vk::kShift) {
    ShowZoomCursor(*this, cursor::kPain);
  } else if (key == vk::kControl) {
    ShowZoomCursor(*this, cursor::kSpy);
  } else if (const ArrowKey* arrow = Find(kArrows, key)) {
    if (shift.Ctrl) {
      (this->*arrow->roll)();
    } else {
      MoveWindow(*this, *arrow);
    }
  } else if (const LetterKey* letter = Find(kLetters, key)) {
    (this->*letter->handler)(this->*letter->item);
  }
}

// Releasing either modifier brings the pen back, even while the other is held.
void TForm1::FormKeyUp(int& key, ShiftState) {
  if (key == vk::kShift || key == vk::kControl) ShowZoomCursor(*this, cursor::kPen);
}

void TForm1::FormMouseMove(ShiftState, int, int) {
  Image10.Visible = false;
  Image11.Visible = false;
}

}  // namespace quorvel

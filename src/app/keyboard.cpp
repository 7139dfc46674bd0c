/*
 * Maps key presses on the window to actions through three lookup tables. Shift and Ctrl swap the
 * zoom view's cursor, arrows move the editing window or, with Ctrl, roll its pixels, and letters
 * run a menu command. FormKeyDown tries the tables in the order modifier, arrow, letter and acts
 * on the first match that Find returns. FormKeyUp only puts the pen cursor back. KeyHelp builds
 * the Help window's key lines from the same tables, so a new entry in a table also appears in the
 * help.
 */
#include <cstddef>
#include <string>

#include "app/help_lists.h"
#include "app/tform1.h"
#include "app/window_moves.h"

namespace quorvel {

namespace {

// While held, Shift and Ctrl show the zoom view's tool as its cursor.
struct ModifierKey {
  int key;
  const char* name;
  // Shown on Image1 only while the key is down; FormKeyUp always restores cursor::kPen, whichever
  // modifier was released.
  int cursor;
  const char* help;
};

constexpr ModifierKey kModifiers[] = {
    {vk::kShift, "Shift", cursor::kPain, "While held: the zoom view's buttons run the run fill"},
    {vk::kControl, "Ctrl", cursor::kSpy, "While held: the zoom view's buttons pick colours"},
};

struct ArrowKey {
  int key;
  const char* name;
  // In each row one of dx and dy is ±1 and the other is 0; MoveWindow passes each one with
  // EditSize to MovedOrigin for its axis.
  int dx;
  int dy;
  // Run instead of MoveWindow when Ctrl is held with the arrow.
  void (TForm1::*roll)();
  const char* direction;
};

constexpr ArrowKey kArrows[] = {
    {vk::kLeft, "Left", -1, 0, &TForm1::RollLeft, "left"},
    {vk::kUp, "Up", 0, -1, &TForm1::RollUp, "up"},
    {vk::kRight, "Right", 1, 0, &TForm1::RollRight, "right"},
    {vk::kDown, "Down", 0, 1, &TForm1::RollDown, "down"},
};

// Letter keys run their menu command whatever modifiers are held.
struct LetterKey {
  int key;
  void (TForm1::*handler)(MenuItem&);
  // The same MenuItem a menu click would pass goes to the handler, and KeyHelp uses it to show the
  // item's menu path.
  MenuItem TForm1::*item;
  const char* help;
};

constexpr LetterKey kLetters[] = {
    {'A', &TForm1::Animeon1Click, &TForm1::Animeon1, "Switches the animation on or off"},
    {'M', &TForm1::Mirror1Click, &TForm1::Mirror1, "Mirrors the block left to right"},
    {'R', &TForm1::K2Click, &TForm1::K2, "Rotates the block a quarter turn clockwise"},
    {'U', &TForm1::K1Click, &TForm1::K1, "Flips the block upside down"},
};

void ShowZoomCursor(TForm1& form, int cursor) {
  form.Image1.Cursor = cursor;
  form.Svc.RefreshCursor();
}

// The labels keep the position of the last click on the sheet; at the limit
// nothing is redrawn.
void MoveWindow(TForm1& form, const ArrowKey& arrow) {
  // Both axes are computed; when neither origin changes, as at the limit, the early return skips
  // the Hyoji redraw.
  const int x = MovedOrigin(form.State.OrgX, form.State.EditSize, arrow.dx);
  const int y = MovedOrigin(form.State.OrgY, form.State.EditSize, arrow.dy);
  if (x == form.State.OrgX && y == form.State.OrgY) return;
  form.State.OrgX = x;
  form.State.OrgY = y;
  form.Hyoji();
}

// A linear scan that returns the first entry whose key matches, or nullptr. It works for any of
// the three tables, because each has an int key field.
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
  // Because the tables are tried in this order, a key placed in two tables would only ever reach
  // the first of them.
  if (const ModifierKey* modifier = Find(kModifiers, key)) {
    ShowZoomCursor(*this, modifier->cursor);
  } else if (const ArrowKey* arrow = Find(kArrows, key)) {
    // Only Ctrl is tested, so Shift with an arrow still moves the window.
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
  if (Find(kModifiers, key)) ShowZoomCursor(*this, cursor::kPen);
}

// Lines come in table order: modifiers, plain arrows, Ctrl+arrows, then letters. Only the letter
// lines fill the middle column, with their item's MenuPath.
std::vector<HelpLine> KeyHelp(const TForm1& form) {
  std::vector<HelpLine> lines;
  for (const ModifierKey& modifier : kModifiers) {
    lines.push_back({modifier.name, "", modifier.help});
  }
  for (const ArrowKey& arrow : kArrows) {
    lines.push_back({arrow.name, "",
                     std::string("Moves the window ") + arrow.direction +
                         " by the edit size, no further than 0 or 288"});
  }
  for (const ArrowKey& arrow : kArrows) {
    lines.push_back({std::string("Ctrl+") + arrow.name, "",
                     std::string("Rolls the window's pixels ") + arrow.direction +
                         " by one, round to the other side"});
  }
  for (const LetterKey& letter : kLetters) {
    // The key code cast to a char names the key, so 'M' gives "M".
    lines.push_back({std::string(1, static_cast<char>(letter.key)), MenuPath(form.*letter.item),
                     std::string(letter.help) + ", with any modifier"});
  }
  return lines;
}

void TForm1::FormMouseMove(ShiftState, int, int) {
  // Both are the red markers that BuildLayout places hidden; any mouse move over the form hides
  // them again.
  Image10.Visible = false;
  Image11.Visible = false;
}

}  // namespace quorvel

#include "app/help_lists.h"
#include "app/tform1.h"
#include "edit/sheet_grid.h"
#include "edit/stamp.h"

namespace quorvel {

namespace {

// Puts the window origin back when the paste stamp ends, by any way out.
class OriginRestorer {
 public:
  explicit OriginRestorer(EditorState& state)
      : state_(state), orgX_(state.OrgX), orgY_(state.OrgY) {}
  ~OriginRestorer() {
    state_.OrgX = orgX_;
    state_.OrgY = orgY_;
  }
  OriginRestorer(const OriginRestorer&) = delete;
  OriginRestorer& operator=(const OriginRestorer&) = delete;

 private:
  EditorState& state_;
  int orgX_;
  int orgY_;
};

void StampCopy(TForm1& form, int tx, int ty) {
  const int size = form.State.EditSize;
  form.Image3.Picture.CopyRect(tx, ty, size, size, form.Image3.Picture, form.State.OrgX,
                               form.State.OrgY);
}

void StampMakeMask(TForm1& form, int tx, int ty) {
  StampMask(form.Image3.Picture, form.State.OrgX, form.State.OrgY, tx, ty, form.State.EditSize);
}

void StampPaste(TForm1& form, int tx, int ty) {
  OriginRestorer restorer(form.State);
  form.State.OrgX = tx;
  form.State.OrgY = ty;
  form.Paste1Click(form.Paste1);
}

// The right-click modes by RClickMode, the tags of the "右&Click" items.
struct StampMode {
  int mode;
  void (*stamp)(TForm1& form, int tx, int ty);
  const char* help;
};

constexpr StampMode kStampModes[] = {
    {1, StampCopy, "copies the block at the window's top-left there"},
    {2, StampMakeMask,
     "writes that block's mask there: white where it is black, black elsewhere"},
    {3, StampPaste, "pastes the clipboard's picture there, reduced to the palette"},
};

const StampMode* FindMode(int mode) {
  for (const StampMode& entry : kStampModes) {
    if (entry.mode == mode) return &entry;
  }
  return nullptr;
}

}  // namespace

void TForm1::Stamp(int x, int y) {
  const DocumentStep step(*this);
  if (const StampMode* mode = FindMode(State.RClickMode)) {
    mode->stamp(*this, SnapToGrid(x, State.EditSize), SnapToGrid(y, State.EditSize));
  }
  Image3.Repaint();
  // The stamp may have written inside the window, and the paste redrew the
  // views at the target: show the window at its own origin again, so that
  // drawing changes what the zoom view shows.
  Hyoji();
}

std::string StampModeHelp(int mode) {
  const StampMode* entry = FindMode(mode);
  return entry ? entry->help : "nothing";
}

void TForm1::Paint1Click(MenuItem& item) {
  item.SetChecked(true);
  State.RClickMode = item.Tag;
}

}  // namespace quorvel

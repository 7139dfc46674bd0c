#include "app/tform1.h"
#include "edit/sheet_grid.h"
#include "edit/stamp.h"

namespace quorvel {

namespace {

enum StampMode { kCopy = 1, kMakeMask = 2, kPaste = 3 };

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

}  // namespace

void TForm1::Stamp(int x, int y) {
  const DocumentStep step(*this);
  const int size = State.EditSize;
  const int tx = SnapToGrid(x, size);
  const int ty = SnapToGrid(y, size);
  switch (State.RClickMode) {
    case kCopy:
      Image3.Picture.CopyRect(tx, ty, size, size, Image3.Picture, State.OrgX, State.OrgY);
      break;
    case kMakeMask:
      StampMask(Image3.Picture, State.OrgX, State.OrgY, tx, ty, size);
      break;
    case kPaste: {
      OriginRestorer restorer(State);
      State.OrgX = tx;
      State.OrgY = ty;
      Paste1Click(Paste1);
      break;
    }
    default:
      break;
  }
  Image3.Repaint();
  // The stamp may have written inside the window, and the paste redrew the
  // views at the target: show the window at its own origin again, so that
  // drawing changes what the zoom view shows.
  Hyoji();
}

void TForm1::Paint1Click(MenuItem& item) {
  item.SetChecked(true);
  State.RClickMode = item.Tag;
}

}  // namespace quorvel

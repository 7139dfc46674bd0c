/*
 * Edits the sheet around the window at (OrgX, OrgY): the block of the edit size is mirrored,
 * flipped or rotated, or the window is rolled in one direction. Each handler holds a DocumentStep
 * for its whole run, so the change is one undo step, and then calls Hyoji so the views show it.
 */
#include "app/tform1.h"
#include "edit/transforms.h"

namespace quorvel {

void TForm1::Mirror1Click(MenuItem&) {
  const DocumentStep step(*this);
  MirrorBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize);
  Hyoji();
}

void TForm1::K1Click(MenuItem&) {
  const DocumentStep step(*this);
  FlipBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize);
  Hyoji();
}

void TForm1::K2Click(MenuItem&) {
  const DocumentStep step(*this);
  RotateBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize);
  Hyoji();
}

void TForm1::RollRight() {
  const DocumentStep step(*this);
  RollWindowRight(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

void TForm1::RollLeft() {
  const DocumentStep step(*this);
  RollWindowLeft(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

void TForm1::RollUp() {
  const DocumentStep step(*this);
  RollWindowUp(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

void TForm1::RollDown() {
  const DocumentStep step(*this);
  RollWindowDown(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

}  // namespace quorvel

#include "app/tform1.h"
#include "edit/transforms.h"

namespace quorvel {

void TForm1::Mirror1Click(MenuItem&) {
  MirrorBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize);
  Hyoji();
}

void TForm1::K1Click(MenuItem&) {
  FlipBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize);
  Hyoji();
}

void TForm1::K2Click(MenuItem&) {
  RotateBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize);
  Hyoji();
}

void TForm1::RollRight() {
  RollWindowRight(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

void TForm1::RollLeft() {
  RollWindowLeft(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

void TForm1::RollUp() {
  RollWindowUp(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

void TForm1::RollDown() {
  RollWindowDown(Image3.Picture, State.OrgX, State.OrgY);
  Hyoji();
}

}  // namespace quorvel

/*
 * Maps a point of Image9's picture to its colour's index through State.IndexOf.
 */
#include "app/tform1.h"

namespace quorvel {

int TForm1::Colnom2(int x, int y) const { return State.IndexOf(Image9.Picture.GetPixel(x, y)); }
void TForm1::Copy1Click(MenuItem&) {}
void TForm1::Paste1Click(MenuItem&) {}
void TForm1::Paste2Click(MenuItem&) {}

}  // namespace quorvel

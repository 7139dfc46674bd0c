/*
 * TForm1's PutPix, ChangeCol and Image1 mouse handlers, each with an empty body that changes
 * nothing.
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::PutPix(int, int, int, int, int, bool) {}
void TForm1::ChangeCol(int, int) {}
void TForm1::Image1MouseDown(MouseButton, ShiftState, int, int) {}
void TForm1::Image1MouseMove(ShiftState, int, int) {}

}  // namespace quorvel

/*
 * Gives TForm1's strip mouse, timer and menu handlers empty bodies, so each does nothing when
 * called.
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::Image4MouseDown(MouseButton, ShiftState, int, int) {}
void TForm1::Image4MouseMove(ShiftState, int, int) {}
void TForm1::Timer1Timer() {}
void TForm1::N21Click(MenuItem&) {}
void TForm1::Animeon1Click(MenuItem&) {}

}  // namespace quorvel

/*
 * TForm1's Image2MouseDown and SetButtonColour, both with empty bodies.
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::Image2MouseDown(MouseButton, ShiftState, int, int) {}
void TForm1::SetButtonColour(MouseButton, int) {}

}  // namespace quorvel

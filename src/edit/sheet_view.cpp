/*
 * TForm1's Image3 mouse handlers and N16dot1Click, each with an empty body.
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::Image3MouseDown(MouseButton, ShiftState, int, int) {}
void TForm1::Image3MouseMove(ShiftState, int, int) {}
void TForm1::N16dot1Click(MenuItem&) {}

}  // namespace quorvel

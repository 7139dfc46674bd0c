#include "app/tform1.h"

namespace quorvel {

void TForm1::FormKeyDown(int&, ShiftState) {}
void TForm1::FormKeyUp(int&, ShiftState) {}
void TForm1::FormMouseMove(ShiftState, int, int) {}

}  // namespace quorvel

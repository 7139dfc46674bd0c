/*
 * TForm1's Stamp and Paint1Click, both with empty bodies.
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::Stamp(int, int) {}
void TForm1::Paint1Click(MenuItem&) {}

}  // namespace quorvel

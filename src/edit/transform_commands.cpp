/*
 * TForm1's Mirror1Click, K1Click, K2Click and four roll methods, each with an empty body.
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::Mirror1Click(MenuItem&) {}
void TForm1::K1Click(MenuItem&) {}
void TForm1::K2Click(MenuItem&) {}
void TForm1::RollRight() {}
void TForm1::RollLeft() {}
void TForm1::RollUp() {}
void TForm1::RollDown() {}

}  // namespace quorvel

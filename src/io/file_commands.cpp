/*
 * Menu handlers of TForm1 for the file commands; the Quit item closes the form by calling Close().
 */
#include "app/tform1.h"

namespace quorvel {

void TForm1::New1Click(MenuItem&) {}
void TForm1::Open1Click(MenuItem&) {}
void TForm1::Save1Click(MenuItem&) {}
void TForm1::Saveas1Click(MenuItem&) {}
void TForm1::Object1Click(MenuItem&) {}
void TForm1::Quit1Click(MenuItem&) { Close(); }

}  // namespace quorvel

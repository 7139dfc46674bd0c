/*
 * Help menu handlers: one shows KeysAndMouse's lists for this form, the other the About box with
 * version and libraries.
 */
#include "app/help_lists.h"
#include "app/tform1.h"
#include "io/document_name.h"
#include "io/libraries.h"

namespace quorvel {

void TForm1::Keys1Click(MenuItem&) { Svc.ShowKeysAndMouse(KeysAndMouse(*this)); }

void TForm1::About1Click(MenuItem&) {
  Svc.ShowAbout({kAppCaption, QUORVEL_VERSION, "MIT", PictureLibraries()});
}

}  // namespace quorvel

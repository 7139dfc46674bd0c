#pragma once

#include <QPoint>

class QWidget;

namespace quorvel::qt {

// Puts the window `window`, not yet shown, on its owner's screen, so that it
// is drawn at the owner's scale, with its top-left `offset` from the owner's
// frame and all of it inside that screen where it fits.
void PlaceBesideOwner(QWidget& window, QPoint offset);

}  // namespace quorvel::qt

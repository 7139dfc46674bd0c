#pragma once

#include <QImage>
#include <QPoint>

namespace quorvel::testing {

// The client area right after start-up, drawn from the layout's positions and
// sizes and the palette's colours alone: background, zoom view of empty cells,
// palette view, colour indicator, black sheet, strip and preview, and the
// window marker's yellow corners.
QImage StartupExpectation();

// The labels' texts depend on the fonts a machine has; everything else of the
// client area must match exactly.
bool InLabels(QPoint p);

}  // namespace quorvel::testing

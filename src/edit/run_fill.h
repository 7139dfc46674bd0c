#pragma once

#include "edit/window_cells.h"

namespace quorvel {

// Window columns [first, end) of one row.
struct ColumnSpan {
  int first = 0;
  int end = 0;
};

// The unbroken run of exactly the colour of window cell (col, row) in that
// sheet row, limited to the window's 32 columns, that contains the cell.
ColumnSpan RunThrough(const Surface& sheet, int orgX, int orgY, int col, int row);

// Sets every cell of the run through (col, row) to `colour`.
void FillRun(const WindowViews& views, int col, int row, ButtonColour colour);

}  // namespace quorvel

/*
 * Finds the run of one colour through a window cell and fills it cell by cell through SetCell.
 */
#include "edit/run_fill.h"

namespace quorvel {

ColumnSpan RunThrough(const Surface& sheet, int orgX, int orgY, int col, int row) {
  const int y = orgY + row;
  const Color target = sheet.GetPixel(orgX + col, y);
  ColumnSpan span{col, col};
  while (span.first > 0 && sheet.GetPixel(orgX + span.first - 1, y) == target) --span.first;
  while (span.end < kWindowSize && sheet.GetPixel(orgX + span.end, y) == target) ++span.end;
  return span;
}

void FillRun(const WindowViews& views, int col, int row, ButtonColour colour) {
  const ColumnSpan run = RunThrough(views.sheet, views.orgX, views.orgY, col, row);
  for (int k = run.first; k < run.end; ++k) SetCell(views, k, row, colour);
}

}  // namespace quorvel

/*
 * Checks RunThrough, which finds the columns around a given cell that hold its colour within one
 * 32-column window row. The run comes back as a ColumnSpan [first, end) of window columns. Cells
 * beyond the sheet count as one colour of their own.
 */
#include "edit/run_fill.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr Color kA = 0xA7DAF4;
constexpr Color kB = 0xF4B192;

TEST(RunThroughTest, FindsTheRunOfTheCellsColourWithinTheWindowRow) {
  struct Case {
    const char* what;
    int col;
    int first;
    int end;
  };
  // Sheet row 40, window at x 64: `a` fills sheet x 0..99 except a `b` at
  // window column 12 and a lone `a` at 20 between `b`s.
  Surface sheet(320, 320);
  for (int x = 0; x < 100; ++x) sheet.SetPixel(x, 40, kA);
  sheet.SetPixel(64 + 12, 40, kB);
  sheet.SetPixel(64 + 19, 40, kB);
  sheet.SetPixel(64 + 21, 40, kB);
  const Case cases[] = {
      {"colour continues left of the window", 5, 0, 12},
      {"pointer at the run's first cell", 0, 0, 12},
      {"pointer at the run's last cell", 11, 0, 12},
      {"a different colour alone", 12, 12, 13},
      {"between two b's", 15, 13, 19},
      {"a lone pixel", 20, 20, 21},
      {"colour continues right of the window", 30, 22, 32},
      {"the window's last column", 31, 22, 32},
  };
  for (const Case& c : cases) {
    // The window starts at sheet (64,32), so its row 8 is sheet row 40. For column 30, the a's run
    // to sheet x 99, which is column 35, but the run is cut at the window's end, 32.
    const ColumnSpan run = RunThrough(sheet, 64, 32, c.col, 8);
    EXPECT_EQ(std::pair(run.first, run.end), std::pair(c.first, c.end)) << c.what;
  }
}

TEST(RunThroughTest, CellsBeyondTheSheetFormOneRunOfTheirOwn) {
  Surface sheet(16, 16);
  // Column 20 is past the 16-wide sheet. Columns 16..31 all lie outside and form one run up to the
  // window's end.
  const ColumnSpan outside = RunThrough(sheet, 0, 0, 20, 3);
  EXPECT_EQ(std::pair(outside.first, outside.end), std::pair(16, 32));
  // The sheet is black, yet the outside cells do not join its run, which stops at the sheet edge,
  // 16.
  const ColumnSpan inside = RunThrough(sheet, 0, 0, 3, 3);
  EXPECT_EQ(std::pair(inside.first, inside.end), std::pair(0, 16));
  // Row 20 is below the sheet, so every window column is outside and the run spans all 32.
  const ColumnSpan below = RunThrough(sheet, 0, 0, 3, 20);
  EXPECT_EQ(std::pair(below.first, below.end), std::pair(0, 32));
}

}  // namespace
}  // namespace quorvel

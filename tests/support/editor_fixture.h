#pragma once

#include <gtest/gtest.h>

#include "app/tform1.h"
#include "edit/cell_picture.h"
#include "fake_services.h"
#include "tools/palette_colors.h"

namespace quorvel::testing {

// The colour of palette index i as the table gives it.
inline Color PaletteColor(int i) { return tools::kPaletteColors[static_cast<std::size_t>(i)]; }

// A started editor with fake services.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { form.FormCreate(); }

  Surface& Sheet() { return form.Image3.Picture; }
  Surface& Zoom() { return form.Image1.Picture; }
  Surface& Preview() { return form.Image8.Picture; }

  // The 8 x 8 picture the zoom view must show for `index` at window cell (col, row).
  Surface ExpectedCell(int index, int col, int row) {
    Surface cell(8, 8);
    const Point from = CellPicture(index, col, row);
    cell.CopyRect(0, 0, 8, 8, form.Image6.Picture, from.x, from.y);
    return cell;
  }
  Surface ZoomCell(int col, int row) {
    Surface cell(8, 8);
    cell.CopyRect(0, 0, 8, 8, Zoom(), 8 * col, 8 * row);
    return cell;
  }

  FakeServices svc;
  TForm1 form{svc};
};

}  // namespace quorvel::testing

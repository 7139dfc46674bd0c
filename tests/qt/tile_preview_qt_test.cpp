#include <string>
#include <vector>

#include "on_screen.h"
#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

// A block as rows of letters, one colour each.
using Block = std::vector<std::string>;

Color ColourOf(char letter) {
  switch (letter) {
    case 'R': return 0xFF0000;
    case 'G': return 0x00FF00;
    case 'B': return 0x0000FF;
    case 'Y': return 0xFFFF00;
    case 'W': return 0xFFFFFF;
    default: return kBlack;
  }
}

// Two 8 x 8 blocks side by side at the sheet's top-left: no edge of either
// matches the opposite edge, so every seam shows.
const Block kLeft = {
    "RRRRRRRG",
    "R......G",
    "R.Y....G",
    "R......G",
    "R......G",
    "R....B.G",
    "R......G",
    "RGGGGGGG",
};
const Block kRight = {
    "YYYYYYYY",
    "Y......B",
    "Y......B",
    "Y...R..B",
    "Y......B",
    "Y......B",
    "Y......B",
    "BBBBBBBB",
};

// The editor with the tile preview's window, at the scale of the parameter.
class TilePreviewQtTest : public QtEditorTest, public ::testing::WithParamInterface<int> {
 protected:
  TilePreviewQtTest() { scale = GetParam(); }

  void SetUp() override {
    QtEditorTest::SetUp();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        form.Image3.Picture.SetPixel(x, y, ColourOf(kLeft[y][x]));
        form.Image3.Picture.SetPixel(8 + x, y, ColourOf(kRight[y][x]));
      }
    }
    form.Hyoji();
    window->Sync();
  }

  QWidget& Preview() { return *window->WidgetFor(form.TileWindow1); }
  void TogglePreview() { Key(Qt::Key_T, Qt::ControlModifier); }

  // The preview's window shows `block` repeated 3 x 3 with no gaps, each
  // letter a square of `zoom` layout pixels: what the screen holds after
  // every partial repaint, and what a paint of the whole window gives.
  void ExpectShows(const Block& block, int zoom) {
    ASSERT_TRUE(Preview().isVisible());
    const QImage shown = OnScreen(Preview());
    const int side = static_cast<int>(block.size());
    ASSERT_EQ(shown.size(), QSize(3 * side, 3 * side) * zoom * scale);
    const int square = zoom * scale;
    for (int y = 0; y < shown.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
      for (int x = 0; x < shown.width(); ++x) {
        const char letter = block[(y / square) % side][(x / square) % side];
        if ((row[x] & 0xFFFFFFu) != ColourOf(letter)) {
          FAIL() << "device pixel " << x << "," << y << " shows " << std::hex << row[x]
                 << ", not '" << letter << "'";
        }
      }
    }
    EXPECT_EQ(shown, Preview().grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
};

QPoint ZoomCell(int col, int row) { return {8 + 8 * col + 4, 8 + 8 * row + 4}; }

// Two blocks of 8 side by side, then 8 black rows: the window at the origin
// with the edit size at start.
Block Sixteen(const Block& left, const Block& right) {
  Block rows;
  for (int y = 0; y < 8; ++y) rows.push_back(left[y] + right[y]);
  for (int y = 0; y < 8; ++y) rows.push_back(std::string(16, '.'));
  return rows;
}

TEST_P(TilePreviewQtTest, TheBlockRepeatsAndFollowsEveryChange) {
  TogglePreview();
  EXPECT_TRUE(form.Tilepreview1.Checked());
  EXPECT_TRUE(window->ActionFor(form.Tilepreview1)->isChecked());
  ExpectShows(Sixteen(kLeft, kRight), 8);

  SCOPED_TRACE("edit size 8");
  window->ActionFor(form.N8dot2)->trigger();
  ExpectShows(kLeft, 16);

  SCOPED_TRACE("pen stroke");
  Press(ZoomCell(1, 6), Qt::LeftButton);
  Move(ZoomCell(2, 6));
  ExpectShows({"RRRRRRRG", "R......G", "R.Y....G", "R......G", "R......G", "R....B.G", "RWW....G",
               "RGGGGGGG"},
              16);
  Move(ZoomCell(3, 6));
  Move(ZoomCell(4, 6));
  Release(ZoomCell(4, 6), Qt::LeftButton);
  ExpectShows({"RRRRRRRG", "R......G", "R.Y....G", "R......G", "R......G", "R....B.G", "RWWWW..G",
               "RGGGGGGG"},
              16);

  SCOPED_TRACE("window moved right");
  Key(Qt::Key_Right);
  ExpectShows(kRight, 16);

  SCOPED_TRACE("roll right");
  const Block rolled = {".YYYYYYY", ".Y......", ".Y......", ".Y...R..",
                        ".Y......", ".Y......", ".Y......", ".BBBBBBB"};
  Key(Qt::Key_Right, Qt::ControlModifier);
  ExpectShows(rolled, 16);

  SCOPED_TRACE("mirror");
  Key(Qt::Key_M);
  ExpectShows({"YYYYYYY.", "......Y.", "......Y.", "..R...Y.", "......Y.", "......Y.", "......Y.",
               "BBBBBBB."},
              16);

  SCOPED_TRACE("undo");
  Key(Qt::Key_Z, Qt::ControlModifier);
  ExpectShows(rolled, 16);

  SCOPED_TRACE("edit size 32");
  window->ActionFor(form.N321)->trigger();
  Block wide(32, std::string(32, '.'));
  for (int y = 0; y < 8; ++y) wide[y].replace(0, 8, rolled[y]);
  // The roll brought the right block's last column to the window's ninth.
  for (int y = 0; y < 8; ++y) wide[y][8] = kRight[y][7];
  ExpectShows(wide, 4);

  SCOPED_TRACE("New");
  svc.answers.push_back(MessageResult::Yes);
  Key(Qt::Key_N, Qt::ControlModifier);
  ExpectShows(Block(32, std::string(32, '.')), 4);
}

TEST_P(TilePreviewQtTest, ClosingTheWindowUnchecksTheItemAndTheItemOpensItAgain) {
  TogglePreview();
  ASSERT_TRUE(Preview().isVisible());
  Preview().close();
  QApplication::processEvents();
  EXPECT_FALSE(Preview().isVisible());
  EXPECT_FALSE(form.Tilepreview1.Checked());
  EXPECT_FALSE(window->ActionFor(form.Tilepreview1)->isChecked());

  // Drawn while closed: shown once it opens again.
  Press(ZoomCell(0, 0), Qt::LeftButton);
  Release(ZoomCell(0, 0), Qt::LeftButton);
  TogglePreview();
  EXPECT_TRUE(form.Tilepreview1.Checked());
  Block drawn = Sixteen(kLeft, kRight);
  drawn[0][0] = 'W';
  ExpectShows(drawn, 8);

  TogglePreview();
  EXPECT_FALSE(Preview().isVisible());
  EXPECT_FALSE(window->ActionFor(form.Tilepreview1)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Scales, TilePreviewQtTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
}  // namespace quorvel::testing

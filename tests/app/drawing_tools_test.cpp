/*
 * Tests the zoom-view drawing tools of the editor form: the pen, the run fill along one window
 * row, the colour pick and the colour replacement. They are driven through PutPix,
 * Image1MouseDown, Image1MouseMove and the form's own mouse events. DrawingTest maps window cells
 * to sheet pixels through State.OrgX and OrgY, then reads back the sheet, the preview and the zoom
 * view. ExpectViewsShowTheSheet compares the views each tool updated piecemeal with a full Hyoji
 * redraw. ZoomTableTest rebuilds one fixed scene for each case, so Observe can tell from a few
 * pixels and the two button colours which tool an event used.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

// An index-0 cell on the border of an 8 x 8 block of cells gets the first frame colour, and any
// other cell gets the second; the tests use the two to tell which empty-cell picture was drawn.
constexpr Color kEdgeFrame = 0x007B7E;   // frame of EmptyEdgeCell
constexpr Color kInnerFrame = 0x838383;  // frame of EmptyCell

class DrawingTest : public EditorTest {
 protected:
  // Colours a window pixel directly on the sheet, as an opened file would.
  void Paint(int col, int row, Color colour) {
    // A sheet coordinate is the window origin plus the window offset: with OrgX 64, column 4 lands
    // on sheet x 68.
    Sheet().SetPixel(form.State.OrgX + col, form.State.OrgY + row, colour);
  }
  Color At(int col, int row) {
    return Sheet().GetPixel(form.State.OrgX + col, form.State.OrgY + row);
  }

  // A zoom-view coordinate inside cell number `cell` on either axis.
  static int Px(int cell) { return 8 * cell + 3; }

  // The pen and the run fill update only the cells they set; they must leave
  // the zoom view and the preview exactly as a full redraw would.
  void ExpectViewsShowTheSheet() {
    // The snapshots are taken before Hyoji, so they hold only what the tool drew; a pixel the tool
    // left stale or missed is changed by the full redraw and the comparison fails.
    const Surface zoom = Zoom();
    const Surface preview = Preview();
    form.Hyoji();
    EXPECT_EQ(Zoom(), zoom) << "the zoom view disagrees with the sheet";
    EXPECT_EQ(Preview(), preview) << "the preview disagrees with the sheet";
  }
};

TEST_F(DrawingTest, ThePenSetsSheetPreviewAndCellFromThePalettePicture) {
  struct Case {
    int index, col, row;
    Color sheet;
    Color frame;  // zoom-view pixel (1, 1) of the cell
  };
  // Index 9 writes 0xFF0000 to the sheet, the preview and the cell frame. Index 0 writes black to
  // the sheet and the preview but an empty-cell picture in the zoom view; columns 0 and 31 lie on
  // a block border and column 3 does not.
  const Case cases[] = {
      {9, 4, 5, 0xFF0000, 0xFF0000},
      {96, 10, 2, 0x790026, 0x790026},  // shows like index 1, its twin
      {0, 0, 5, kBlack, kEdgeFrame},
      {0, 3, 4, kBlack, kInnerFrame},
      {0, 31, 12, kBlack, kEdgeFrame},
  };
  form.State.OrgX = 64;
  form.State.OrgY = 32;
  form.Hyoji();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "index " << c.index << " at " << c.col << ", " << c.row);
    // Each cell is first coloured with index 40 and redrawn, so the pen must visibly change it
    // whatever the case before left there.
    Paint(c.col, c.row, PaletteColor(40));
    form.Hyoji();
    // The last two numbers are the index's place in the palette picture, 12 pixels a slot in 16
    // columns: index 96 gives (0, 72), index 9 gives (108, 0). The final false asks for the pen,
    // where the run tests pass true.
    form.PutPix(c.col, c.row, c.index, 12 * (c.index % 16), 12 * (c.index / 16), false);
    EXPECT_EQ(Sheet().GetPixel(64 + c.col, 32 + c.row), c.sheet);
    EXPECT_EQ(Preview().GetPixel(c.col, c.row), c.sheet);
    EXPECT_EQ(Zoom().GetPixel(8 * c.col + 1, 8 * c.row + 1), c.frame);
    // Pixel 0 on either axis of a zoom cell is the grid line; it stays black for every index, the
    // empty-cell pictures included.
    EXPECT_EQ(Zoom().GetPixel(8 * c.col, 8 * c.row + 4), kBlack);  // the grid line
    EXPECT_EQ(Zoom().GetPixel(8 * c.col + 4, 8 * c.row), kBlack);
    ExpectViewsShowTheSheet();
  }
  // The pen marks all three images for repainting, not only the one it was drawn through.
  EXPECT_TRUE(form.Image1.NeedsPaint());
  EXPECT_TRUE(form.Image3.NeedsPaint());
  EXPECT_TRUE(form.Image8.NeedsPaint());
}

TEST_F(DrawingTest, ThePenRedrawsOnlyItsOwnCell) {
  // The mark sits in cell (20, 20). A tool that repainted the whole zoom view would erase it, so
  // its survival shows that only cell (4, 5) was drawn.
  Zoom().SetPixel(8 * 20 + 3, 8 * 20 + 3, 0x123456);  // a stale mark elsewhere
  form.Image1MouseDown(MouseButton::Left, {}, Px(4), Px(5));
  EXPECT_EQ(Zoom().GetPixel(8 * 20 + 3, 8 * 20 + 3), 0x123456u);
  // A plain left press uses the starting left colour, which puts white on the sheet.
  EXPECT_EQ(At(4, 5), kWhite);
}

TEST_F(DrawingTest, TheRunFillSetsTheRunThroughThePointerWithinTheWindowRow) {
  const Color a = PaletteColor(40);
  const Color b = PaletteColor(41);
  // OrgX 32 places the window over sheet columns 32..63, so the row-5 run, which spans the whole
  // sheet row, is cut to those 32 pixels.
  form.State.OrgX = 32;
  form.State.OrgY = 64;
  // Row 5: the colour `a` runs across the whole sheet row, beyond both window edges.
  for (int x = 0; x < 320; ++x) Sheet().SetPixel(x, 64 + 5, a);
  // Row 7: a run of `a` from column 2 to 6 between `b`s; row 8 the same below it.
  for (int col = 1; col <= 7; ++col) Paint(col, 7, col == 1 || col == 7 ? b : a);
  // Row 8 repeats the run directly below row 7 and must come out untouched: the fill follows one
  // row and does not spread into touching pixels above or below.
  for (int col = 1; col <= 7; ++col) Paint(col, 8, a);
  // Row 9: a lone pixel.
  Paint(10, 9, a);
  form.Hyoji();

  // All three calls use index 9 at palette place (108, 0) with the run flag set. They hit the
  // sheet-wide run, the middle of the bounded run, and a run of length one.
  form.PutPix(10, 5, 9, 108, 0, true);
  form.PutPix(4, 7, 9, 108, 0, true);
  form.PutPix(10, 9, 9, 108, 0, true);

  const Color red = 0xFF0000;
  for (int x = 0; x < 320; ++x) {
    // Only x 32..63 turn red; below 32 and from 64 on the pixels keep a, because the fill stops at
    // the window edge and not at the run's end.
    EXPECT_EQ(Sheet().GetPixel(x, 64 + 5), x >= 32 && x < 64 ? red : a) << "x " << x;
  }
  for (int col = 0; col <= 8; ++col) {
    // Columns 0 and 8 were never painted and stay black; the b at columns 1 and 7 bound the run.
    const Color before = col == 1 || col == 7 ? b : col == 0 || col == 8 ? kBlack : a;
    EXPECT_EQ(At(col, 7), col >= 2 && col <= 6 ? red : before) << "row 7, col " << col;
    EXPECT_EQ(At(col, 8), col >= 1 && col <= 7 ? a : kBlack) << "row 8, col " << col;
  }
  for (int col = 0; col < 32; ++col) EXPECT_EQ(At(col, 9), col == 10 ? red : kBlack);
  ExpectViewsShowTheSheet();
}

TEST_F(DrawingTest, ARunFillWithTheEmptyColourDrawsTheEmptyCellPictures) {
  for (int col = 0; col < 12; ++col) {
    Paint(col, 4, PaletteColor(40));
    Paint(col, 5, PaletteColor(40));
  }
  form.Hyoji();
  // Row 4 is hit in its middle at column 3 and row 5 at its first column 0. Both runs cover
  // columns 0..11, so all twelve must clear whichever end was pressed.
  form.PutPix(3, 4, 0, 0, 0, true);
  form.PutPix(0, 5, 0, 0, 0, true);

  for (int col = 0; col < 12; ++col) {
    for (int row : {4, 5}) {
      EXPECT_EQ(At(col, row), kBlack);
      EXPECT_EQ(Preview().GetPixel(col, row), kBlack);
      // Columns 0, 7 and 8 lie on the border of an 8 x 8 block of cells.
      const bool edge = col == 0 || col == 7 || col == 8;
      // An erased cell takes the empty-cell picture of its own position rather than one fixed
      // picture.
      EXPECT_EQ(Zoom().GetPixel(8 * col + 1, 8 * row + 1), edge ? kEdgeFrame : kInnerFrame)
          << "cell " << col << ", " << row;
    }
  }
  ExpectViewsShowTheSheet();
}

TEST_F(DrawingTest, ARunAlreadyInTheDrawingColourStaysAsItWas) {
  for (int col = 5; col < 9; ++col) Paint(col, 3, kWhite);
  form.Hyoji();
  const Surface sheet = Sheet();
  // The pressed cell (6, 3) already holds the left colour. The fill must leave that run as it is
  // and must not spill into the black cells 4 and 9 beside it.
  form.Image1MouseDown(MouseButton::Left, {.Shift = true}, Px(6), Px(3));
  EXPECT_EQ(Sheet(), sheet);
  ExpectViewsShowTheSheet();
}

// On a 16 x 16 sheet, window cells 16..31 lie beyond the sheet. A pen press at cell 20 and a run
// fill at cell 25 of row 6 must leave the sheet's pixels alone, yet still show in the preview and
// the zoom view.
TEST_F(DrawingTest, DrawingPastTheEdgeOfASmallSheetChangesOnlyTheViews) {
  Sheet().Resize(16, 16);
  form.Hyoji();
  form.Image1MouseDown(MouseButton::Left, {}, Px(20), Px(3));
  form.Image1MouseDown(MouseButton::Left, {.Shift = true}, Px(25), Px(6));
  EXPECT_EQ(Sheet(), Surface(16, 16));
  EXPECT_EQ(Preview().GetPixel(20, 3), kWhite);
  // Everything outside reads as one foreign colour, so the run spans columns 16..31.
  for (int col = 0; col < 32; ++col)
    EXPECT_EQ(Preview().GetPixel(col, 6), col >= 16 ? kWhite : kBlack);
  // The zoom cell beyond the sheet is drawn with the picture ExpectedCell gives for index 15, the
  // colour of the plain left press.
  EXPECT_EQ(ZoomCell(20, 3), ExpectedCell(15, 20, 3));
}

TEST_F(DrawingTest, APickTakesTheFirstPaletteIndexOfTheColourAndChangesNoPixel) {
  struct Case {
    Color colour;
    int index;
  };
  // Twins give the lower index; a colour outside the palette gives 0 (empty).
  const Case cases[] = {{0x790026, 1}, {0x007B7E, 6}, {0x000001, 0}, {PaletteColor(100), 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.colour);
    Paint(9, 9, c.colour);
    form.Hyoji();
    const Surface sheet = Sheet(), zoom = Zoom();
    // Ctrl with the left button picks into the left colour. Shift and Ctrl on the right button
    // also pick, into the right colour, because the right button has no replacement.
    form.Image1MouseDown(MouseButton::Left, {.Ctrl = true}, Px(9), Px(9));
    form.Image1MouseDown(MouseButton::Right, {.Shift = true, .Ctrl = true}, Px(9), Px(9));
    const EditorState& s = form.State;
    EXPECT_EQ(std::tuple(s.LeftCol, s.LeftColX, s.LeftColY),
              std::tuple(c.index, 12 * (c.index % 16), 12 * (c.index / 16)));
    EXPECT_EQ(std::tuple(s.RightCol, s.RightColX, s.RightColY),
              std::tuple(c.index, 12 * (c.index % 16), 12 * (c.index / 16)));
    // Both sampled pixels of Image5 must show the picked colour once both buttons have picked the
    // same index.
    EXPECT_EQ(form.Image5.Picture.GetPixel(5, 5), PaletteColor(c.index));
    EXPECT_EQ(form.Image5.Picture.GetPixel(17, 5), PaletteColor(c.index));
    // A pick only reads: the sheet and the zoom view stay pixel for pixel.
    EXPECT_EQ(Sheet(), sheet);
    EXPECT_EQ(Zoom(), zoom);
  }
}

TEST_F(DrawingTest, ColourReplacementTouchesOnlyTheWindowAndUsesTheLeftColour) {
  const Color a = PaletteColor(40);
  form.State.OrgX = 32;
  form.State.OrgY = 32;
  // EditSize 8 does not narrow the replacement; it still covers the whole 32 x 32 window, from
  // (32, 32) to (63, 63).
  form.State.EditSize = 8;
  form.SetButtonColour(MouseButton::Left, 9);
  form.SetButtonColour(MouseButton::Right, 12);
  const std::pair<int, int> inside[] = {{32, 32}, {63, 32}, {40, 50}, {63, 63}, {32, 63}};
  // Each outside point lies one pixel beyond one window edge, plus the far corner (0, 0).
  const std::pair<int, int> outside[] = {{31, 32}, {64, 40}, {40, 31}, {40, 64}, {0, 0}};
  for (auto [x, y] : inside) Sheet().SetPixel(x, y, a);
  for (auto [x, y] : outside) Sheet().SetPixel(x, y, a);
  Sheet().SetPixel(45, 45, PaletteColor(41));
  form.Hyoji();

  // Px(8), Px(18) is cell (8, 18), sheet pixel (40, 50), which holds a. Every a in the window
  // therefore becomes the left colour 9, not the right colour 12.
  form.Image1MouseDown(MouseButton::Left, {.Shift = true, .Ctrl = true}, Px(8), Px(18));

  for (auto [x, y] : inside) EXPECT_EQ(Sheet().GetPixel(x, y), 0xFF0000u) << x << ", " << y;
  for (auto [x, y] : outside) EXPECT_EQ(Sheet().GetPixel(x, y), a) << x << ", " << y;
  // Pixels of another colour inside the window, and black ones, keep their colour.
  EXPECT_EQ(Sheet().GetPixel(45, 45), PaletteColor(41));
  EXPECT_EQ(Sheet().GetPixel(33, 33), kBlack);
  // Cell (31, 31) is sheet (63, 63). Its zoom cell and preview pixel must show index 9 without any
  // Hyoji call after the replacement.
  EXPECT_EQ(ZoomCell(31, 31), ExpectedCell(9, 31, 31));
  EXPECT_EQ(Preview().GetPixel(31, 31), 0xFF0000u);
  EXPECT_TRUE(form.Image3.NeedsPaint());
}

TEST_F(DrawingTest, ReplacingTheLeftColourWithItselfChangesNothing) {
  Paint(3, 3, kWhite);
  Paint(30, 30, kWhite);
  form.Hyoji();
  const Surface sheet = Sheet(), zoom = Zoom();
  // Cell (3, 3) already holds the left colour. Replacing it with itself must change neither it,
  // nor the white pixel at (30, 30), nor any zoom cell.
  form.Image1MouseDown(MouseButton::Left, {.Shift = true, .Ctrl = true}, Px(3), Px(3));
  EXPECT_EQ(Sheet(), sheet);
  EXPECT_EQ(Zoom(), zoom);
}

// Row 5 holds a run of index 40 over cells 2..6 and the window another pixel
// of it at (20, 20); the left colour is red (9), the right blue (12). Each
// event acts at cell (4, 5) and what it did is read back from the pixels.
class ZoomTableTest : public DrawingTest {
 protected:
  // Each value names one visible result; Observe tests for them from the widest effect to the
  // narrowest.
  enum Seen { Nothing, PenLeft, PenRight, RunLeft, RunRight, PickLeft, PickRight, Replace };

  // Runs before every case and rebuilds the whole scene, starting with Shoki, so no case inherits
  // pixels or button colours from the one before.
  void Arrange() {
    form.Shoki();
    for (int col = 2; col <= 6; ++col) Paint(col, 5, kRun);
    Paint(20, 20, kRun);
    form.SetButtonColour(MouseButton::Left, 9);
    form.SetButtonColour(MouseButton::Right, 12);
    form.Hyoji();
  }

  // Replace is tested first because it also changes (3, 5) and (4, 5); a run changes (3, 5)
  // besides (4, 5); the pen changes (4, 5) alone. Whether (4, 5) turned 0xFF0000 separates left
  // from right. With no pixel changed, a button colour other than 9 or 12 means a pick, since (4,
  // 5) holds index 40.
  Seen Observe() {
    const bool left = At(4, 5) == 0xFF0000;
    if (At(20, 20) != kRun) return Replace;
    if (At(3, 5) != kRun) return left ? RunLeft : RunRight;
    if (At(4, 5) != kRun) return left ? PenLeft : PenRight;
    if (form.State.LeftCol != 9) return PickLeft;
    if (form.State.RightCol != 12) return PickRight;
    return Nothing;
  }

  static constexpr Color kRun = 0xA7DAF4;  // index 40
};

TEST_F(ZoomTableTest, APressActsByButtonCtrlAndShift) {
  struct Case {
    MouseButton button;
    ShiftState shift;
    Seen seen;
  };
  // Middle and other buttons do nothing with any modifier, and the right button with Shift and
  // Ctrl picks rather than replaces.
  const Case cases[] = {
      {MouseButton::Left, {}, PenLeft},
      {MouseButton::Left, {.Shift = true}, RunLeft},
      {MouseButton::Left, {.Ctrl = true}, PickLeft},
      {MouseButton::Left, {.Shift = true, .Ctrl = true}, Replace},
      {MouseButton::Right, {}, PenRight},
      {MouseButton::Right, {.Shift = true}, RunRight},
      {MouseButton::Right, {.Ctrl = true}, PickRight},
      {MouseButton::Right, {.Shift = true, .Ctrl = true}, PickRight},
      {MouseButton::Middle, {}, Nothing},
      {MouseButton::Middle, {.Shift = true}, Nothing},
      {MouseButton::Middle, {.Ctrl = true}, Nothing},
      {MouseButton::Middle, {.Shift = true, .Ctrl = true}, Nothing},
      {MouseButton::Other, {}, Nothing},
      // Alt and the double-click mark change nothing.
      {MouseButton::Left, {.Alt = true}, PenLeft},
      {MouseButton::Right, {.Shift = true, .Alt = true, .Double = true}, RunRight},
      {MouseButton::Left, {.Ctrl = true, .Double = true}, PickLeft},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i);
    Arrange();
    // Every press lands on cell (4, 5), the middle of the row-5 run, so a run fill also shows at
    // (3, 5).
    form.Image1MouseDown(cases[i].button, cases[i].shift, Px(4), Px(5));
    EXPECT_EQ(Observe(), cases[i].seen);
    ExpectViewsShowTheSheet();
  }
}

TEST_F(ZoomTableTest, AMoveActsByHeldButtonsCtrlAndShift) {
  struct Case {
    ShiftState shift;
    Seen seen;
  };
  // A move acts only when a button is held in its ShiftState. With both held the left colour wins,
  // and Shift with Ctrl while dragging picks instead of replacing.
  const Case cases[] = {
      {{.Left = true}, PenLeft},
      {{.Shift = true, .Left = true}, RunLeft},
      {{.Ctrl = true, .Left = true}, PickLeft},
      {{.Shift = true, .Ctrl = true, .Left = true}, PickLeft},  // a drag never replaces
      {{.Right = true}, PenRight},
      {{.Shift = true, .Right = true}, RunRight},
      {{.Ctrl = true, .Right = true}, PickRight},
      {{.Shift = true, .Ctrl = true, .Right = true}, PickRight},
      {{.Left = true, .Right = true}, PenLeft},  // both held: the left colour
      {{.Shift = true, .Left = true, .Right = true}, RunLeft},
      {{.Ctrl = true, .Left = true, .Right = true}, PickLeft},
      {{.Shift = true, .Ctrl = true, .Left = true, .Right = true}, PickLeft},
      {{}, Nothing},
      {{.Shift = true}, Nothing},
      {{.Ctrl = true}, Nothing},
      {{.Shift = true, .Ctrl = true}, Nothing},
      {{.Middle = true}, Nothing},
      {{.Shift = true, .Ctrl = true, .Middle = true}, Nothing},
      {{.Alt = true, .Left = true, .Middle = true}, PenLeft},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i);
    Arrange();
    form.Image1MouseMove(cases[i].shift, Px(4), Px(5));
    EXPECT_EQ(Observe(), cases[i].seen);
    ExpectViewsShowTheSheet();
  }
}

TEST_F(DrawingTest, AMoveHidesTheSheetHoverMarkerAndDrawsOnlyInsideTheView) {
  // The view spans 0..255 on both axes, 32 cells of 8. Each of the first six positions is outside
  // it on at least one axis, and (255, 255) is the last pixel of cell (31, 31).
  const std::pair<int, int> positions[] = {{-1, 10}, {256, 10},  {10, -1},  {10, 256},
                                           {-9, -9}, {300, 300}, {255, 255}};
  for (auto [x, y] : positions) {
    form.Image10.Visible = true;
    form.Image1MouseMove({.Left = true}, x, y);
    // Image10 is hidden by every move, whether or not the move lands inside the view.
    EXPECT_FALSE(form.Image10.Visible) << x << ", " << y;
  }
  form.Image10.Visible = true;
  // A move with no button held still hides it, and it draws nothing.
  form.Image1MouseMove({}, 40, 40);
  EXPECT_FALSE(form.Image10.Visible);

  Surface expected(320, 320);
  // The black 320 x 320 sheet may differ only in the one pixel the in-view move set; the left-held
  // moves outside the view must not reach the sheet.
  expected.SetPixel(31, 31, kWhite);  // only the move at (255, 255) drew
  EXPECT_EQ(Sheet(), expected);
}

// A second button pressed while the first holds the capture arrives with the
// pointer wherever it is; outside the view it must not reach the sheet beyond
// the window.
TEST_F(DrawingTest, APressFromOutsideTheViewDoesNothing) {
  const Surface sheet = Sheet(), zoom = Zoom();
  // Each position is outside 0..255 on at least one axis; (330, 40) lies beyond the whole view.
  const std::pair<int, int> positions[] = {{-1, 10}, {256, 10}, {10, -5}, {10, 300}, {330, 40}};
  for (auto [x, y] : positions) {
    // The pen, the run fill and the replacement are each tried at every position.
    form.Image1MouseDown(MouseButton::Right, {}, x, y);
    form.Image1MouseDown(MouseButton::Left, {.Shift = true}, x, y);
    form.Image1MouseDown(MouseButton::Left, {.Shift = true, .Ctrl = true}, x, y);
  }
  EXPECT_EQ(Sheet(), sheet);
  EXPECT_EQ(Zoom(), zoom);
}

TEST_F(DrawingTest, ADragSetsTheCellsUnderEachMoveButNotTheOnesBetween) {
  // These events go to the form, whose coordinates are the view's plus 8 on both axes, so 8 +
  // Px(1) reaches cell (1, 1).
  form.MouseDown(MouseButton::Left, {.Left = true}, 8 + Px(1), 8 + Px(1));
  form.MouseMove({.Left = true}, 8 + Px(2), 8 + Px(1));
  // The jump from cell 2 to cell 5 leaves cells 3 and 4 unset: a move sets only the cell under it
  // and draws no line in between.
  form.MouseMove({.Left = true}, 8 + Px(5), 8 + Px(1));
  // The press captured the pointer, so this move still arrives; at x 300 it is beyond the view and
  // sets nothing.
  form.MouseMove({.Left = true}, 8 + 300, 8 + Px(1));  // captured, beyond the view
  form.MouseUp(MouseButton::Left, {}, 8 + 300, 8 + Px(1));
  for (int col = 0; col < 32; ++col) {
    EXPECT_EQ(At(col, 1), col == 1 || col == 2 || col == 5 ? kWhite : kBlack) << col;
  }
  ExpectViewsShowTheSheet();
}

}  // namespace
}  // namespace quorvel::testing

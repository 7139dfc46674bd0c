/*
 * Checks how the editor reacts to keys and to the pointer over the background. Arrows move the
 * window over the sheet, Ctrl with an arrow rolls its contents, letter keys run menu commands, and
 * Shift and Ctrl switch the cursor. MovedOrigin is tested alone; the fixture places the window
 * with SetWindow and clears paint flags with MarkAllPainted before a key, then reads Redrawn and
 * Window to see what the key caused.
 */
#include <gtest/gtest.h>

#include "app/window_moves.h"
#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

class KeyboardTest : public EditorTest {
 protected:
  // Fails if KeyDown leaves a different value in the key it was handed.
  void Press(int key, ShiftState shift = {}) {
    const int pressed = key;
    form.KeyDown(key, shift);
    EXPECT_EQ(key, pressed);
  }
  void Release(int key, ShiftState shift = {}) { form.KeyUp(key, shift); }
  void SetWindow(int orgX, int orgY, int editSize) {
    form.State.OrgX = orgX;
    form.State.OrgY = orgY;
    form.State.EditSize = editSize;
    // Sets origin and edit size directly, then calls Hyoji so the views match the new window
    // before any key is pressed.
    form.Hyoji();
  }
  void MarkAllPainted() {
    // Clears the paint flags, so Redrawn afterwards reports only repaints the key itself asked
    // for.
    for (Image* image : {&form.Image1, &form.Image3, &form.Image8}) image->MarkPainted();
  }
  bool Redrawn() { return form.Image1.NeedsPaint() || form.Image8.NeedsPaint(); }
  Surface Window() {
    Surface window(32, 32);
    window.CopyRect(0, 0, 32, 32, Sheet(), form.State.OrgX, form.State.OrgY);
    return window;
  }
};

TEST(WindowMovesTest, AStepStopsAtZeroAndAt288) {
  struct Case {
    int origin, step, direction, moved;
  };
  // The origin moves by step times direction and is held to 0..288: 280 + 16 stops at 288, 8 - 16
  // stops at 0, and direction 0 leaves 120.
  for (const Case& c : std::initializer_list<Case>{{288, 8, -1, 280},
                                                   {8, 16, -1, 0},
                                                   {0, 16, -1, 0},
                                                   {272, 32, 1, 288},
                                                   {288, 32, 1, 288},
                                                   {280, 16, 1, 288},
                                                   {120, 16, 1, 136},
                                                   {120, 16, 0, 120}}) {
    EXPECT_EQ(MovedOrigin(c.origin, c.step, c.direction), c.moved)
        << c.origin << " by " << c.step << " toward " << c.direction;
  }
}

TEST_F(KeyboardTest, ArrowsMoveTheWindowByTheEditSizeWithinTheSheet) {
  struct Case {
    int key;
    int editSize, orgX, orgY;
    int movedX, movedY;
  };
  const Case cases[] = {
      {vk::kLeft, 8, 288, 40, 280, 40},   {vk::kLeft, 16, 8, 40, 0, 40},
      {vk::kRight, 32, 272, 40, 288, 40}, {vk::kUp, 16, 64, 8, 64, 0},
      {vk::kDown, 32, 64, 264, 64, 288},  {vk::kDown, 8, 64, 0, 64, 8},
      {vk::kRight, 32, 288, 40, 288, 40}, {vk::kLeft, 16, 0, 40, 0, 40},
      {vk::kUp, 8, 64, 0, 64, 0},         {vk::kDown, 16, 64, 288, 64, 288},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " from " << c.orgX << "," << c.orgY);
    Sheet().FillBlack(0, 0, 320, 320);
    // The marked pixel sits at (3, 5) of the window the key should reach, so the preview and zoom
    // show it at (3, 5) only if the move landed there.
    Sheet().SetPixel(c.movedX + 3, c.movedY + 5, PaletteColor(40));
    SetWindow(c.orgX, c.orgY, c.editSize);
    // The labels are set to values the move would not produce; they must stay as set, so arrow
    // keys do not rewrite them.
    form.Label1.Caption = "X=8";
    form.Label2.Caption = "Y=16";
    MarkAllPainted();

    Press(c.key);

    const bool moves = c.movedX != c.orgX || c.movedY != c.orgY;
    EXPECT_EQ(form.State.OrgX, c.movedX);
    EXPECT_EQ(form.State.OrgY, c.movedY);
    // An arrow at an edge leaves the origin where it is and must not repaint.
    EXPECT_EQ(Redrawn(), moves);
    EXPECT_EQ(Preview().GetPixel(3, 5), PaletteColor(40));
    EXPECT_EQ(ZoomCell(3, 5), ExpectedCell(40, 3, 5));
    // The sheet marker Image7 follows the origin, offset by 272 and 8.
    EXPECT_EQ(form.Image7.Left, 272 + c.movedX);
    EXPECT_EQ(form.Image7.Top, 8 + c.movedY);
    EXPECT_EQ(form.Label1.Caption, "X=8");
    EXPECT_EQ(form.Label2.Caption, "Y=16");
  }
}

TEST_F(KeyboardTest, CtrlWithAnArrowRollsTheWindowInPlace) {
  for (const int key : {vk::kLeft, vk::kUp, vk::kRight, vk::kDown}) {
    for (const ShiftState shift :
         {ShiftState{.Ctrl = true}, ShiftState{.Shift = true, .Ctrl = true}}) {
      SCOPED_TRACE(::testing::Message() << key << (shift.Shift ? " with Shift" : ""));
      Sheet().FillBlack(0, 0, 320, 320);
      Sheet().SetPixel(0, 0, kWhite);
      Sheet().SetPixel(5, 9, PaletteColor(7));
      SetWindow(0, 0, 16);
      const Surface before = Window();

      Press(key, shift);

      EXPECT_EQ(form.State.OrgX, 0);
      EXPECT_EQ(form.State.OrgY, 0);
      EXPECT_NE(Window(), before);
      // The white pixel starts at the window's corner; the pixel at x = 32 stays black, so the
      // roll pushes nothing out past the window's right side.
      EXPECT_EQ(Sheet().GetPixel(32, 0), kBlack);  // nothing leaves the window
    }
  }
}

TEST_F(KeyboardTest, LetterKeysRunTheirCommandWhateverModifiersAreHeld) {
  const ShiftState modifiers[] = {{}, {.Shift = true}, {.Ctrl = true}, {.Alt = true}};
  // on holds the expected state, since each A press toggles animation whatever modifier is held.
  bool on = false;
  for (const ShiftState& shift : modifiers) {
    Press('A', shift);
    on = !on;
    EXPECT_EQ(form.Animeon1.Checked(), on);
    EXPECT_EQ(form.Timer1.Enabled, on);
  }
  for (const int key : {int{'M'}, int{'R'}, int{'U'}}) {
    for (const ShiftState& shift : modifiers) {
      SCOPED_TRACE(::testing::Message() << static_cast<char>(key) << " Ctrl " << shift.Ctrl);
      Sheet().FillBlack(0, 0, 320, 320);
      // A single white pixel off the diagonal at (1, 0) is moved by each of mirror, rotate and
      // flip, so every one of them changes the window.
      Sheet().SetPixel(1, 0, kWhite);
      SetWindow(0, 0, 16);
      const Surface before = Window();

      Press(key, shift);

      EXPECT_NE(Window(), before);
    }
  }
}

TEST_F(KeyboardTest, OtherKeysDoNothing) {
  SetWindow(64, 64, 16);
  MarkAllPainted();
  const Surface sheet = Sheet();
  // Ctrl is held for each key, and even so none of them may move the window, change the sheet,
  // repaint, start animation or change the cursor.
  for (const int key : {int{'B'}, int{'Z'}, int{'2'}, vk::kMenu, 27, 32, 112}) {
    Press(key, {.Ctrl = true});
    Release(key);
  }
  EXPECT_EQ(form.State.OrgX, 64);
  EXPECT_EQ(form.State.OrgY, 64);
  EXPECT_EQ(Sheet(), sheet);
  EXPECT_FALSE(Redrawn());
  EXPECT_FALSE(form.Animeon1.Checked());
  // Cursor 3 is the one the releases in the next test restore.
  EXPECT_EQ(form.Image1.Cursor, 3);
  EXPECT_EQ(svc.cursorRefreshes, 0);
}

TEST_F(KeyboardTest, ShiftAndCtrlShowTheirToolCursorAndEitherReleaseBringsBackThePen) {
  struct Step {
    bool press;
    int key;
    int cursor;
  };
  const Step steps[] = {
      {true, vk::kShift, 1},   {true, vk::kShift, 1},     // a held key repeats
      {true, vk::kControl, 2}, {false, vk::kControl, 3},  // Shift is still held
      {false, vk::kShift, 3},  {true, vk::kControl, 2},  {false, vk::kControl, 3},
  };
  int refreshes = 0;
  for (const Step& s : steps) {
    if (s.press) {
      Press(s.key, {.Shift = s.key == vk::kShift, .Ctrl = s.key == vk::kControl});
    } else {
      Release(s.key);
    }
    EXPECT_EQ(form.Image1.Cursor, s.cursor);
    // Every step counts one refresh, including a repeated press and each release.
    EXPECT_EQ(svc.cursorRefreshes, ++refreshes) << "the new cursor must show at once";
  }
}

TEST_F(KeyboardTest, ThePointerOverTheBackgroundHidesBothHoverMarkers) {
  // At x = 272 + 40 the pointer is 40 pixels into the strip, which with 32-pixel cells is cell 1.
  form.MouseMove({}, 272 + 40, 336 + 10);  // over the strip
  ASSERT_TRUE(form.Image11.Visible);
  form.Image10.Visible = true;

  form.MouseMove({}, 250, 300);

  EXPECT_FALSE(form.Image10.Visible);
  EXPECT_FALSE(form.Image11.Visible);
  // Moving onto the background hides Image11 but leaves it at 272 + 32, the cell it last marked.
  EXPECT_EQ(form.Image11.Left, 272 + 32);
}

}  // namespace
}  // namespace quorvel::testing

#include <gtest/gtest.h>

#include <vector>

#include "anim/strip_cells.h"
#include "editor_fixture.h"
#include "journal_editor.h"
#include "temp_folder.h"
#include "timer_clock.h"

namespace quorvel::testing {
namespace {

// A started editor whose strip cells can be filled with pictures that tell
// them apart, and whose playback cell can be read back as a frame number.
class StripTest : public EditorTest {
 protected:
  // Blackens the window and marks it with one white pixel in column `tag`.
  void MarkWindow(int tag) {
    Sheet().FillBlack(form.State.OrgX, form.State.OrgY, 32, 32);
    Sheet().SetPixel(form.State.OrgX + tag, form.State.OrgY, kWhite);
  }
  void CaptureMarkedFrames(int count) {
    for (int k = 0; k < count; ++k) {
      MarkWindow(k);
      form.Image4MouseDown(MouseButton::Left, {}, 32 * k + 7, 3);
    }
  }
  Surface StripCell(int x) {
    Surface cell(32, 32);
    cell.CopyRect(0, 0, 32, 32, form.Image4.Picture, x, 0);
    return cell;
  }
  // The first frame cell that the playback cell shows, -1 for none.
  int ShownFrame() {
    const Surface shown = StripCell(288);
    for (int k = 0; k < 9; ++k) {
      if (StripCell(32 * k) == shown) return k;
    }
    return -1;
  }
  std::vector<int> Ticks(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      form.Tick(form.Timer1);
      shown.push_back(ShownFrame());
    }
    return shown;
  }
  void Toggle() { form.Click(form.Animeon1); }
  void SetTimes(const FrameDurations& durations) {
    svc.timingAnswers.push_back(durations);
    form.Click(form.Timing1);
  }

  // A frame the playback cell shows, and when it came, in milliseconds from
  // the playback being switched on.
  struct Shown {
    int frame;
    int at;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& s, std::ostream* os) {
      *os << "cell " << s.frame << " at " << s.at;
    }
  };
  // Switches the playback on and lets `milliseconds` pass on a clock of the
  // test's own.
  std::vector<Shown> Play(int milliseconds) {
    TimerClock clock(form);
    Toggle();
    clock.Sync();
    std::vector<Shown> shown;
    clock.Advance(milliseconds, [&](int now) { shown.push_back({ShownFrame(), now}); });
    return shown;
  }
};

TEST_F(StripTest, EachFrameShowsForItsOwnTimeInTheUsualOrder) {
  const struct {
    FrameDurations durations;
    int count;
    std::vector<Shown> shown;
  } cases[] = {
      // The strip as it always played: a frame every 128 ms from 128 ms after
      // switching on, cells 0, 1, 2 in turn.
      {DefaultFrameDurations(), 3, {{0, 128}, {1, 256}, {2, 384}, {0, 512}, {1, 640}, {2, 768}}},
      // Frame 0 for 128 ms, frame 1 for 256, frame 2 for 64; the first still
      // comes 128 ms after switching on.
      {{128, 256, 64, 999, 999, 999, 999, 999, 999},
       3,
       {{0, 128}, {1, 256}, {2, 512}, {0, 576}, {1, 704}, {2, 960}}},
      {{20, 10000, 128, 128, 128, 128, 128, 128, 128}, 2, {{0, 128}, {1, 148}, {0, 10148}}},
  };
  CaptureMarkedFrames(9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.size());
    form.Click(c.count == 3 ? form.N31 : form.N21);  // from cell 0 again
    SetTimes(c.durations);
    EXPECT_EQ(Play(c.shown.back().at), c.shown);
    Toggle();
  }
}

TEST_F(StripTest, TheTimingDialogShowsTheTimesAndOnlyAConfirmedOneChangesThem) {
  const FrameDurations timed{20, 64, 128, 256, 1000, 2000, 4000, 8000, 10000};
  svc.timingAnswers = {timed, std::nullopt};
  form.Click(form.Timing1);
  form.Click(form.Timing1);
  ASSERT_EQ(svc.timingDialogs.size(), 2u);
  EXPECT_EQ(svc.timingDialogs[0], DefaultFrameDurations());
  EXPECT_EQ(svc.timingDialogs[1], timed);
  EXPECT_EQ(form.State.AnimDurations, timed);

  // Like the frames, the times outlast New and a change of the frame count.
  svc.answers.push_back(MessageResult::Yes);
  form.Click(form.New1);
  form.Click(form.N91);
  EXPECT_EQ(form.State.AnimDurations, timed);
  EXPECT_FALSE(form.Undo1.Enabled) << "a timing is no undo step";
}

TEST_F(StripTest, PlaybackShowsTheFirstCountCellsInTurnFromCellZero) {
  CaptureMarkedFrames(9);
  form.Click(form.N31);
  Toggle();
  EXPECT_TRUE(form.Animeon1.Checked());
  EXPECT_TRUE(form.Timer1.Enabled);
  EXPECT_EQ(form.Timer1.Interval, 128);
  EXPECT_EQ(Ticks(6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_TRUE(form.Image4.NeedsPaint());
}

TEST_F(StripTest, ChoosingACountWhilePlayingRestartsAtCellZero) {
  CaptureMarkedFrames(9);
  Toggle();
  EXPECT_EQ(Ticks(1), std::vector<int>{0});
  form.Click(form.N51);
  EXPECT_TRUE(form.N51.Checked());
  EXPECT_FALSE(form.N21.Checked());
  EXPECT_EQ(form.State.AnimCount, 5);
  EXPECT_EQ(Ticks(6), (std::vector<int>{0, 1, 2, 3, 4, 0}));

  // The item that is already checked restarts the count too.
  form.Click(form.N51);
  EXPECT_TRUE(form.N51.Checked());
  EXPECT_EQ(Ticks(2), (std::vector<int>{0, 1}));
}

TEST_F(StripTest, PausingKeepsTheLastFrameAndResumesWithTheNextOne) {
  CaptureMarkedFrames(9);
  form.Click(form.N41);
  Toggle();
  EXPECT_EQ(Ticks(2), (std::vector<int>{0, 1}));
  Toggle();
  EXPECT_FALSE(form.Animeon1.Checked());
  EXPECT_FALSE(form.Timer1.Enabled);
  EXPECT_EQ(Ticks(3), (std::vector<int>{1, 1, 1}));  // a stopped timer delivers nothing
  Toggle();
  EXPECT_EQ(Ticks(3), (std::vector<int>{2, 3, 0}));
}

TEST_F(StripTest, AnyPressLeftOfThePlaybackCellCapturesTheWindowIntoItsCell) {
  struct Case {
    int x;
    int cell;  // -1: nothing captured
    MouseButton button;
    ShiftState shift;
  };
  const Case cases[] = {
      {0, 0, MouseButton::Left, {}},
      {31, 0, MouseButton::Right, {}},
      {32, 1, MouseButton::Middle, {.Shift = true}},
      {150, 4, MouseButton::Other, {.Ctrl = true}},
      {287, 8, MouseButton::Left, {.Alt = true, .Double = true}},
      {288, -1, MouseButton::Left, {}},
      {319, -1, MouseButton::Right, {}},
  };
  form.State.OrgX = 64;
  form.State.OrgY = 96;
  for (int i = 0; i < std::ssize(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.x);
    MarkWindow(i);
    Surface window(32, 32);
    window.CopyRect(0, 0, 32, 32, Sheet(), 64, 96);
    Surface expected = form.Image4.Picture;
    if (c.cell >= 0) expected.CopyRect(32 * c.cell, 0, 32, 32, window, 0, 0);
    form.Image4.MarkPainted();

    form.Image4MouseDown(c.button, c.shift, c.x, 17);

    EXPECT_EQ(form.Image4.Picture, expected);
    EXPECT_EQ(form.Image4.NeedsPaint(), c.cell >= 0);
  }
}

TEST_F(StripTest, AFrameIsASnapshotAndARecaptureShowsAtItsNextTurn) {
  CaptureMarkedFrames(2);
  Toggle();
  EXPECT_EQ(Ticks(1), std::vector<int>{0});

  MarkWindow(20);
  EXPECT_EQ(StripCell(0).GetPixel(20, 0), kBlack);  // the sheet edit leaves the frames alone
  form.Image4MouseDown(MouseButton::Right, {}, 5, 0);
  EXPECT_EQ(StripCell(288).GetPixel(20, 0), kBlack);  // not before cell 0 comes up again

  EXPECT_EQ(Ticks(2), (std::vector<int>{1, 0}));
  EXPECT_EQ(StripCell(288).GetPixel(20, 0), kWhite);
}

TEST_F(StripTest, AWindowReachingPastASmallerSheetCapturesWhatLiesOnTheSheet) {
  Sheet().Resize(100, 100);
  Sheet().SetPixel(99, 99, kWhite);
  form.State.OrgX = 96;
  form.State.OrgY = 96;
  form.Image4.Picture.SetPixel(40, 10, kWhite);  // an old picture in cell 1

  form.Image4MouseDown(MouseButton::Left, {}, 40, 0);

  Surface expected(32, 32);
  expected.SetPixel(3, 3, kWhite);
  EXPECT_EQ(StripCell(32), expected);
}

TEST_F(StripTest, APressThroughTheWindowReachesTheStripUnderItsHoverMarker) {
  form.State.OrgX = 8;
  MarkWindow(1);
  form.MouseMove({}, 272 + 70, 336 + 4);
  ASSERT_TRUE(form.Image11.Visible);
  ASSERT_EQ(form.Image11.Left, 272 + 64);

  form.MouseDown(MouseButton::Left, {.Left = true}, 272 + 70, 336 + 4);
  form.MouseUp(MouseButton::Left, {}, 272 + 70, 336 + 4);

  EXPECT_EQ(StripCell(64).GetPixel(1, 0), kWhite);
}

TEST_F(StripTest, TheHoverMarkerCoversTheFrameCellUnderThePointer) {
  const int top = form.Image11.Top;
  for (int x = -31; x <= 319; ++x) {
    SCOPED_TRACE(x);
    form.Image11.Visible = x % 2 == 0;  // it may be shown or hidden before
    form.Image4MouseMove({}, x, x % 50);
    const int cell = x < 0 ? 0 : x / 32;
    EXPECT_EQ(form.Image11.Visible, x < 288);
    if (x < 288) {
      EXPECT_EQ(form.Image11.Left, 272 + 32 * cell);
    }
    EXPECT_EQ(form.Image11.Top, top);
  }
}

TEST_F(StripTest, ADragFarLeftOfTheStripTakesTheMarkerOffInStepsOf32) {
  for (const auto& [x, left] : {std::pair(-32, 240), std::pair(-63, 240), std::pair(-64, 208)}) {
    form.Image4MouseMove({.Left = true}, x, -100);
    EXPECT_EQ(form.Image11.Left, left) << x;
    EXPECT_TRUE(form.Image11.Visible);
  }
}

TEST_F(StripTest, NewLeavesTheStripAndThePlaybackAlone) {
  CaptureMarkedFrames(3);
  form.Click(form.N31);
  Toggle();
  Ticks(2);
  const Surface strip = form.Image4.Picture;

  svc.answers.push_back(MessageResult::Yes);
  form.Click(form.New1);

  EXPECT_EQ(form.Image4.Picture, strip);
  EXPECT_TRUE(form.Animeon1.Checked());
  EXPECT_TRUE(form.N31.Checked());
  EXPECT_EQ(Ticks(2), (std::vector<int>{2, 0}));
}

// An editor that ended with unsaved work: the next one's first Ctrl+Z brings
// back the strip as it last stood, frames, count and times, along with the
// document, though no strip change was an undo step; and the journal it
// then writes keeps the strip for the editor after it.
TEST_F(StripTest, TheStripComesBackWithWorkTakenOver) {
  TempFolder files;
  const std::string journals = files / "journals";
  const FrameDurations times{20, 300, 10000, 64, 128, 128, 128, 128, 999};
  Surface strip;
  {
    JournalEditor earlier(journals);
    earlier.Pen(3, 2);
    for (int k = 0; k < 4; ++k) {
      earlier.form.Image3.Picture.SetPixel(k, 7, kWhite);
      earlier.form.Image4MouseDown(MouseButton::Left, {}, 32 * k + 7, 3);
    }
    earlier.form.Click(earlier.form.N41);
    earlier.svc.timingAnswers.push_back(times);
    earlier.form.Click(earlier.form.Timing1);
    strip = earlier.form.Image4.Picture;
  }

  for (int editor = 0; editor < 2; ++editor) {
    SCOPED_TRACE(editor == 0 ? "the editor after it" : "the one after that");
    JournalEditor next(journals);
    EXPECT_TRUE(next.form.N21.Checked());
    next.form.Click(next.form.Undo1);
    EXPECT_NE(next.form.Image3.Picture.GetPixel(3, 2), kBlack) << "the document came back";
    Surface frames(288, 32);
    frames.CopyRect(0, 0, 288, 32, strip, 0, 0);
    Surface shown(288, 32);
    shown.CopyRect(0, 0, 288, 32, next.form.Image4.Picture, 0, 0);
    EXPECT_EQ(shown, frames);
    EXPECT_EQ(next.form.State.AnimCount, 4);
    EXPECT_TRUE(next.form.N41.Checked());
    EXPECT_EQ(next.form.State.AnimDurations, times);
  }
}

}  // namespace
}  // namespace quorvel::testing

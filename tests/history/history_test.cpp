#include "history/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "random_sheet.h"

namespace quorvel {
namespace {

using testing::RandomSheet;

const DocumentNames kUntitled{"*.bmp", "Quorvel"};
const DocumentNames kOpened{"/home/user/pictures/a-rather-long-file-name.bmp",
                            "Quorvel - a-rather-long-file-name.bmp"};

// A watched 100 x 70 sheet of random colours: 4 x 3 tiles, the last ones cut.
struct Fixture {
  Fixture() { history.Watch(sheet); }
  // One command: its changes between Begin and End.
  void Command(const std::function<void(Surface&)>& change, const DocumentNames& before = kUntitled,
               const DocumentNames& after = kUntitled) {
    history.Begin(before);
    change(sheet);
    history.End(after);
  }
  Surface sheet = RandomSheet(100, 70, 7);
  History history;
};

struct Case {
  std::string name;
  std::function<void(Surface&)> change;
};

const std::vector<Case> kChanges = {
    {"SetPixel", [](Surface& s) { s.SetPixel(99, 69, 0x123456); }},
    {"FillWhite across tiles", [](Surface& s) { s.FillWhite(20, 20, 50, 30); }},
    {"CopyRect within", [](Surface& s) { s.CopyRect(10, 10, 60, 50, s, 30, 5); }},
    {"Row write", [](Surface& s) { s.Row(40)[77] = 0x00FF00; }},
    {"Resize", [](Surface& s) { s.Resize(16, 300); }},
    {"assignment of another size", [](Surface& s) { s = RandomSheet(640, 33, 3); }},
    {"assignment of the same size", [](Surface& s) { s = RandomSheet(100, 70, 9); }},
    {"pixels, then a replacement, then pixels again",
     [](Surface& s) {
       s.FillBlack(0, 0, 40, 40);
       s = RandomSheet(50, 50, 4);
       s.SetPixel(3, 3, kWhite);
     }},
};

TEST(HistoryTest, UndoGivesBackTheSheetBeforeAndRedoTheSheetAfterEveryKindOfChange) {
  for (const Case& c : kChanges) {
    Fixture f;
    const Surface before = f.sheet;
    f.Command(c.change);
    const Surface after = f.sheet;
    ASSERT_FALSE(after == before) << c.name;
    ASSERT_TRUE(f.history.CanUndo()) << c.name;
    EXPECT_FALSE(f.history.CanRedo()) << c.name;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(f.history.Undo({}), std::nullopt) << c.name;
      EXPECT_TRUE(f.sheet == before) << c.name << " undo " << round;
      EXPECT_FALSE(f.history.CanUndo()) << c.name;
      EXPECT_TRUE(f.history.CanRedo()) << c.name;
      f.history.Redo({});
      EXPECT_TRUE(f.sheet == after) << c.name << " redo " << round;
    }
  }
}

TEST(HistoryTest, AStepBringsBackTheNamesItChangedAndOnlyThose) {
  Fixture f;
  f.Command([](Surface& s) { s = RandomSheet(16, 16, 1); }, kUntitled, kOpened);
  f.Command([](Surface& s) { s.SetPixel(0, 0, kWhite); }, kOpened, kOpened);
  EXPECT_EQ(f.history.Undo(kOpened), std::nullopt);
  EXPECT_EQ(f.history.Undo(kOpened), kUntitled);
  EXPECT_EQ(f.sheet.Width(), 100);
  EXPECT_EQ(f.history.Redo(kUntitled), kOpened);
  EXPECT_EQ(f.sheet.Width(), 16);
  // A step that changes only the names (the same picture opened again) is a step.
  f.Command([](Surface& s) { s = Surface(s); }, kOpened, kUntitled);
  EXPECT_EQ(f.history.Undo(kUntitled), kOpened);
}

// Save as renames the document outside the history: every state of that
// document keeps the new name, and only the step that began the document
// changes names, to what each side is called by then.
TEST(HistoryTest, ADocumentKeepsTheNamesItWasGivenSinceItsStepWasMade) {
  const DocumentNames a{"/p/a.bmp", "Quorvel - a.bmp"};
  const DocumentNames b{"/p/b.bmp", "Quorvel - b.bmp"};
  const DocumentNames c{"/p/c.bmp", "Quorvel - c.bmp"};
  Fixture f;
  const auto open = [&f](const DocumentNames& before, const DocumentNames& after, int seed) {
    f.history.Begin(before);
    f.history.BeginDocument();
    f.sheet = RandomSheet(16, 16, seed);
    f.history.End(after);
  };
  open(kUntitled, a, 1);
  f.Command([](Surface& s) { s.SetPixel(0, 0, kWhite); }, a, a);
  // Save as b.bmp; the drawing undone and redone stays b's.
  EXPECT_EQ(f.history.Undo(b), std::nullopt);
  EXPECT_EQ(f.history.Undo(b), kUntitled);
  // The document before is saved as c.bmp while it is shown again.
  EXPECT_EQ(f.history.Redo(c), b);
  EXPECT_EQ(f.history.Redo(b), std::nullopt);
  EXPECT_EQ(f.history.Undo(b), std::nullopt);
  EXPECT_EQ(f.history.Undo(b), c);
  EXPECT_EQ(f.history.Redo(c), b);

  // Opening a file of the same name is still another document.
  open(b, b, 2);
  EXPECT_EQ(f.history.Undo(a), b);
  EXPECT_EQ(f.history.Redo(b), a);

  // Without BeginDocument, a step outside Begin and End marks nothing.
  f.history.BeginDocument();
  f.Command([](Surface& s) { s.SetPixel(1, 1, kWhite); }, a, a);
  EXPECT_EQ(f.history.Undo(c), std::nullopt);
}

TEST(HistoryTest, ChangesThatLeaveEveryPixelMakeNoStepAndKeepTheRedo) {
  Fixture f;
  f.Command([](Surface& s) { s.SetPixel(5, 5, kWhite); });
  f.history.Undo({});
  f.Command([](Surface& s) { s.SetPixel(1, 1, s.GetPixel(1, 1)); });
  f.Command([](Surface& s) { s = Surface(s); });
  f.Command([](Surface&) {});
  EXPECT_FALSE(f.history.CanUndo());
  ASSERT_TRUE(f.history.CanRedo());
  f.history.Redo({});
  EXPECT_EQ(f.sheet.GetPixel(5, 5), kWhite);
  EXPECT_TRUE(f.history.CanUndo());
}

TEST(HistoryTest, ANewStepAfterAnUndoDropsTheStepsThatCouldHaveBeenRedone) {
  Fixture f;
  f.Command([](Surface& s) { s.SetPixel(1, 1, kWhite); });
  f.Command([](Surface& s) { s.SetPixel(2, 2, kWhite); });
  f.history.Undo({});
  f.history.Undo({});
  f.Command([](Surface& s) { s.SetPixel(3, 3, kWhite); });
  EXPECT_FALSE(f.history.CanRedo());
  EXPECT_EQ(f.history.Redo({}), std::nullopt);
  f.history.Undo({});
  EXPECT_FALSE(f.history.CanUndo());
  EXPECT_NE(f.sheet.GetPixel(1, 1), kWhite);
}

TEST(HistoryTest, NestedCommandsAndChangesGatheredUntilCloseEachMakeOneStep) {
  Fixture f;
  const Surface start = f.sheet;
  f.history.Begin(kUntitled);
  f.sheet.SetPixel(1, 1, kWhite);
  f.Command([](Surface& s) { s.FillBlack(50, 50, 10, 10); });
  EXPECT_EQ(f.history.Undo({}), std::nullopt);  // not inside a command
  f.history.End(kUntitled);
  // A drag: changes over many events, outside any command, until Close.
  const Surface afterCommand = f.sheet;
  for (int x = 0; x < 100; ++x) f.sheet.SetPixel(x, x % 70, kWhite);
  f.history.Close();
  f.sheet.SetPixel(0, 69, kWhite);  // gathers on its own until the next command
  f.Command([](Surface& s) { s.SetPixel(60, 5, kBlack); });
  f.history.Undo({});
  f.history.Undo({});
  f.history.Undo({});
  EXPECT_TRUE(f.sheet == afterCommand);
  f.history.Undo({});
  EXPECT_TRUE(f.sheet == start);
  EXPECT_FALSE(f.history.CanUndo());
}

TEST(HistoryTest, TellsOfEveryChangeOfWhatCanBeUndoneOrRedone) {
  Fixture f;
  std::vector<std::pair<bool, bool>> seen;
  f.history.OnChange = [&] { seen.emplace_back(f.history.CanUndo(), f.history.CanRedo()); };
  f.sheet.SetPixel(1, 1, kWhite);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), std::make_pair(true, false));  // already while the drag goes on
  f.history.Undo({});
  EXPECT_EQ(seen.back(), std::make_pair(false, true));
  f.history.Redo({});
  EXPECT_EQ(seen.back(), std::make_pair(true, false));
}

// Each step fills one 32 x 32 tile of a 320 x 320 sheet, in turn, and sets a pixel.
TEST(HistoryTest, ALongRunStaysWithinTheLimitAndDropsTheOldestStepsFirst) {
  Surface sheet(320, 320);
  constexpr std::size_t kLimit = 100 * 1024;
  History history(kLimit);
  history.Watch(sheet);
  std::vector<Surface> states{sheet};
  for (int i = 0; i < 300; ++i) {
    history.Begin(kUntitled);
    if (i / 100 % 2 == 0) {
      sheet.FillWhite(32 * (i % 10), 32 * (i / 10 % 10), 32, 32);
    } else {
      sheet.FillBlack(32 * (i % 10), 32 * (i / 10 % 10), 32, 32);
    }
    sheet.SetPixel(i % 320, 0, static_cast<Color>(i));
    history.End(kUntitled);
    states.push_back(sheet);
    ASSERT_LE(history.Bytes(), kLimit) << "after step " << i;
  }
  int undone = 0;
  while (history.CanUndo()) {
    history.Undo({});
    ++undone;
    ASSERT_LE(history.Bytes(), kLimit);
    ASSERT_TRUE(sheet == states[states.size() - 1 - static_cast<std::size_t>(undone)]);
  }
  // One or two tiles of 4 KiB a step: no more than 25 steps fit, and more than a few.
  EXPECT_GT(undone, 5);
  EXPECT_LE(undone, 25);
  for (int i = 0; i < undone; ++i) history.Redo({});
  EXPECT_TRUE(sheet == states.back());
}

TEST(HistoryTest, AnOpenOfAPictureLargerThanTheLimitIsUndoneButNotRedone) {
  Surface sheet(320, 320);
  constexpr std::size_t kLimit = 1 << 20;  // the 400 KiB sheet fits, a 1000 x 1000 one does not
  History history(kLimit);
  history.Watch(sheet);
  history.Begin(kUntitled);
  sheet.SetPixel(0, 0, kWhite);
  history.End(kUntitled);
  const Surface before = sheet;
  history.Begin(kUntitled);
  sheet = RandomSheet(1000, 1000, 2);
  history.End(kOpened);
  EXPECT_LE(history.Bytes(), kLimit);
  EXPECT_EQ(history.Undo({}), kUntitled);
  EXPECT_TRUE(sheet == before);
  EXPECT_LE(history.Bytes(), kLimit);
  EXPECT_FALSE(history.CanRedo());  // it would have to keep the 4 MB picture
  history.Undo({});
  EXPECT_EQ(sheet.GetPixel(0, 0), kBlack);

  // A step whose own before does not fit cannot be undone, and takes the rest along.
  sheet = RandomSheet(1000, 1000, 3);
  history.Begin(kUntitled);
  sheet.SetPixel(0, 0, kWhite);
  history.End(kUntitled);
  ASSERT_TRUE(history.CanUndo());
  history.Begin(kUntitled);
  sheet = Surface(10, 10);
  history.End(kUntitled);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_LE(history.Bytes(), kLimit);
}

// The document is its file's where MarkClean left it: undo and redo go away
// from that position and back; a new step over the undone steps it lay on,
// work put before the steps, or a drag not yet ended leaves it unclean.
// Script: d a command, u undo, r redo, s MarkClean (a Save), o an Open that
// marks itself clean inside its step, g a drag's change, c its Close, p the
// steps of another history put before these.
TEST(HistoryTest, IsCleanWhereTheDocumentWasLastOpenedOrSaved) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"dur", "-+-"},   {"dsur", "-+-+"},  {"dsudu", "-+---"}, {"gsgcu", "-+--+"},
      {"dou", "-+-"},   {"dsp", "-+-"},    {"dsuur", "-+--+"},
  };
  for (const auto& [script, expected] : cases) {
    Fixture f;
    ASSERT_TRUE(f.history.IsClean()) << "a history starts clean";
    int colour = 1;
    for (std::size_t i = 0; i < script.size(); ++i) {
      const Color c = static_cast<Color>(colour++ * 0x010203);
      switch (script[i]) {
        case 'd': f.Command([c](Surface& s) { s.SetPixel(5, 5, c); }); break;
        case 'u': f.history.Undo({}); break;
        case 'r': f.history.Redo({}); break;
        case 's': f.history.MarkClean(); break;
        case 'o':
          f.history.Begin(kUntitled);
          f.sheet = RandomSheet(20, 20, colour);
          f.history.MarkClean();
          f.history.End(kOpened);
          break;
        case 'g': f.sheet.SetPixel(7, 7, c); break;
        case 'c': f.history.Close(); break;
        case 'p': {
          Surface older = f.sheet;
          History before;
          before.Watch(older);
          before.Begin(kUntitled);
          older.SetPixel(1, 1, c);
          before.End(kUntitled);
          f.history.Prepend(before);
          EXPECT_FALSE(f.history.ReachesStart()) << script;
          break;
        }
      }
      EXPECT_EQ(f.history.IsClean(), expected[i] == '+') << script << " after " << i + 1;
    }
  }
}

// Once the oldest step goes to keep within the limit, undo no longer reaches
// the document the history began with, clean or not.
TEST(HistoryTest, DroppingTheOldestStepLeavesTheStartOutOfReach) {
  Surface sheet(320, 320);
  History history(20 * 1024);
  history.Watch(sheet);
  history.Begin(kUntitled);
  sheet.FillWhite(0, 0, 32, 32);
  history.End(kUntitled);
  EXPECT_TRUE(history.ReachesStart());
  for (int i = 1; history.StepsDone() == static_cast<std::size_t>(i); ++i) {
    history.Begin(kUntitled);
    sheet.FillWhite(32 * i, 0, 32, 32);
    history.End(kUntitled);
    ASSERT_LT(i, 10);
  }
  EXPECT_FALSE(history.ReachesStart());
  while (history.CanUndo()) history.Undo({});
  EXPECT_FALSE(history.IsClean());
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

ColourTable PaletteOf(Color first) {
  ColourTable table{};
  table[1] = first;
  table[2] = first ^ 0xFFFFFF;
  return table;
}

// The palette is part of the document: a step that changes it, alone or with
// pixels, undoes and redoes it with the sheet, and a step that leaves it
// alone never touches it.
TEST(HistoryTest, APaletteChangeIsUndoneAndRedoneWithItsStep) {
  Fixture f;
  ColourTable palette = PaletteOf(0x102030);
  f.history.WatchPalette(&palette);
  const Surface start = f.sheet;

  f.Command([&](Surface&) { palette = PaletteOf(0xAABBCC); });
  EXPECT_TRUE(f.history.CanUndo());
  f.Command([&](Surface& s) { s.SetPixel(5, 5, 0xAABBCC); });
  f.Command([&](Surface& s) {
    palette = PaletteOf(0x445566);
    s.SetPixel(6, 6, 0x445566);
  });
  const Surface end = f.sheet;

  f.history.Undo({});
  EXPECT_EQ(palette, PaletteOf(0xAABBCC));
  EXPECT_EQ(f.sheet.GetPixel(6, 6), start.GetPixel(6, 6));
  palette[3] = 0x777777;  // a step that does not change the palette does not restore it
  f.history.Undo({});
  EXPECT_EQ(palette[3], 0x777777u);
  palette[3] = kBlack;
  f.history.Undo({});
  EXPECT_EQ(palette, PaletteOf(0x102030));
  EXPECT_TRUE(f.sheet == start);
  EXPECT_FALSE(f.history.CanUndo());

  f.history.Redo({});
  EXPECT_EQ(palette, PaletteOf(0xAABBCC));
  f.history.Redo({});
  f.history.Redo({});
  EXPECT_EQ(palette, PaletteOf(0x445566));
  EXPECT_TRUE(f.sheet == end);
}

TEST(HistoryTest, APaletteSetBackWithinItsStepMakesNoStep) {
  Fixture f;
  ColourTable palette = PaletteOf(0x102030);
  f.history.WatchPalette(&palette);
  f.Command([&](Surface&) {
    palette = PaletteOf(0x999999);
    palette = PaletteOf(0x102030);
  });
  EXPECT_FALSE(f.history.CanUndo());
}

}  // namespace
}  // namespace quorvel

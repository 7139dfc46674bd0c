/*
 * Checks the editor's menus in a real window built by QtEditorTest, and how they behave. Collect
 * flattens the window's QAction tree into rows that are compared by position with the kMenu table
 * of captions, shortcuts and check marks. The other tests press keys and mouse buttons through the
 * fixture, then read the results from the form, from the window's QActions and from the fake
 * services' message log. They cover undo and redo being enabled, radio groups staying inside their
 * submenu, a shortcut reaching its handler, and a handler that throws turning into an error box.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

using MenuQtTest = QtEditorTest;

struct Row {
  const char* path;  // captions from the menu bar down, separated by '/'
  // In the text form that QKeySequence::toString gives, which Collect compares against; empty when
  // the item has none.
  const char* shortCut;
  bool checked;
};

// Every command of the menu bar in order, as the window shows it.
const Row kMenu[] = {
    {"&File/&New", "Ctrl+N", false},
    {"&File/-", "", false},
    {"&File/&Open...", "F3", false},
    {"&File/&Recover unsaved work...", "", false},
    {"&File/&Save", "F2", false},
    {"&File/Save &as...", "Ctrl+S", false},
    {"&File/&Export...", "Ctrl+E", false},
    {"&File/&Import animation...", "", false},
    {"&File/-", "", false},
    {"&File/Inspector...", "", false},
    {"&File/-", "", false},
    {"&File/&Quit", "Ctrl+Q", false},
    {"&Edit/元に戻す(&Z)", "Ctrl+Z", false},
    {"&Edit/やり直し(&Y)", "Ctrl+Y", false},
    {"&Edit/-", "", false},
    {"&Edit/左右反転(&M)", "", false},
    {"&Edit/上下反転(&U)", "", false},
    {"&Edit/回転(&R)", "", false},
    {"&Edit/-", "", false},
    {"&Edit/&Anime on", "", false},
    {"&Edit/枚数(&P)/&2", "Ctrl+2", true},
    {"&Edit/枚数(&P)/&3", "Ctrl+3", false},
    {"&Edit/枚数(&P)/&4", "Ctrl+4", false},
    {"&Edit/枚数(&P)/&5", "Ctrl+5", false},
    {"&Edit/枚数(&P)/&6", "Ctrl+6", false},
    {"&Edit/枚数(&P)/&7", "Ctrl+7", false},
    {"&Edit/枚数(&P)/&8", "Ctrl+8", false},
    {"&Edit/枚数(&P)/&9", "Ctrl+9", false},
    {"&Edit/-", "", false},
    {"&Edit/Copy(all)", "Ctrl+C", false},
    {"&Edit/&Paste", "Ctrl+V", false},
    {"&Edit/ﾌｧｲﾙ貼付", "Ctrl+P", false},
    {"&Edit/-", "", false},
    {"&Edit/編集ｻｲｽﾞ/8 dot", "", false},
    {"&Edit/編集ｻｲｽﾞ/16 &dot", "F6", true},
    {"&Edit/編集ｻｲｽﾞ/32 dot", "", false},
    {"&Edit/-", "", false},
    {"&Edit/Frame &timing...", "", false},
    {"右&Click/&Copy", "", true},
    {"右&Click/&Make Mask", "", false},
    {"右&Click/&Paste", "", false},
    {"&Palette/&Load palette...", "Ctrl+L", false},
    {"&Palette/&Save palette...", "", false},
    {"&Palette/&Palette from the sheet", "", false},
    {"&Palette/&Default palette", "", false},
    {"&View/&Tile preview", "Ctrl+T", false},
    {"&View/&Onion skin", "Ctrl+K", false},
    {"&View/Onion skin from &above", "", false},
    {"&Help/&Keys and mouse", "F1", false},
    {"&Help/&About Quorvel", "", false},
};

// Walks the menus depth first and records only leaf commands and separators. Each leaf pushes two
// strings, its path and then its shortcut, so row i's texts are storage[2i] and storage[2i + 1].
// Rows keep null pointers because storage can reallocate as it grows, which would move the strings
// away from any pointer taken earlier.
void Collect(const QList<QAction*>& actions, const QString& prefix, std::vector<Row>& rows,
             std::vector<std::string>& storage) {
  for (QAction* action : actions) {
    // A separator's own text does not carry the table's "-", so it is named here to match the
    // table.
    const QString path = prefix + (action->isSeparator() ? QStringLiteral("-") : action->text());
    // A submenu is not a row itself: its caption and '/' become the prefix of every item under it.
    if (QMenu* menu = action->menu()) {
      Collect(menu->actions(), path + "/", rows, storage);
      continue;
    }
    storage.push_back(path.toStdString());
    storage.push_back(action->shortcut().toString().toStdString());
    rows.push_back({nullptr, nullptr, action->isChecked()});
  }
}

TEST_F(MenuQtTest, TheMenuBarShowsEveryItemWithItsShortcutAndCheckMark) {
  std::vector<Row> rows;
  std::vector<std::string> texts;
  Collect(window->menuBar()->actions(), QString(), rows, texts);
  // Asserted first so that indexing kMenu below stays in range.
  ASSERT_EQ(rows.size(), std::size(kMenu));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // For example, row 20 compares texts[40] with "&Edit/枚数(&P)/&2" and texts[41] with "Ctrl+2".
    EXPECT_EQ(texts[2 * i], kMenu[i].path);
    EXPECT_EQ(texts[2 * i + 1], kMenu[i].shortCut) << kMenu[i].path;
    EXPECT_EQ(rows[i].checked, kMenu[i].checked) << kMenu[i].path;
  }
}

// A stroke in the zoom view, then undo and redo from the keyboard: the two
// items are greyed while there is nothing to undo or to redo.
TEST_F(MenuQtTest, UndoAndRedoFollowTheirShortcutsAndAreGreyedWhenThereIsNothingToDo) {
  QAction* undo = window->ActionFor(form.Undo1);
  QAction* redo = window->ActionFor(form.Redo1);
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  // The two shortcuts are compared in order, with Ctrl+Y first.
  EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"),
                                                    QKeySequence("Ctrl+Shift+Z")}));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  // 8 for the margin, 8 per cell and 4 to reach the middle, which gives (36, 52) for cell (3, 5).
  const QPoint cell(8 + 8 * 3 + 4, 8 + 8 * 5 + 4);  // zoom view cell (3, 5): sheet pixel (3, 5)
  const Color white = form.State.ColTable[15];  // the left button's colour at start
  // A drag of one cell to the right paints (3, 5) and (4, 5) in a single stroke.
  Press(cell, Qt::LeftButton);
  Move(cell + QPoint(8, 0));
  Release(cell + QPoint(8, 0), Qt::LeftButton);
  ASSERT_EQ(form.Image3.Picture.GetPixel(4, 5), white);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  // One undo takes back the whole stroke, so both pixels are black again.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form.Image3.Picture.GetPixel(3, 5), kBlack);
  EXPECT_EQ(form.Image3.Picture.GetPixel(4, 5), kBlack);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.Image3.Picture.GetPixel(4, 5), white);
  // Undo again, then redo with the other shortcut, Ctrl+Y.
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form.Image3.Picture.GetPixel(3, 5), white);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  // The zoom view shows the sheet again after each.
  EXPECT_EQ(Pixel(Screen(), cell), white);
}

// Group 2 is used both in the edit-size submenu and in the right-click submenu. Checking N321
// clears N16dot1 but leaves F11 checked, which shows that a group acts only among its own
// submenu's items.
TEST_F(MenuQtTest, TagsAndRadioGroupsAreLocalToTheirSubmenu) {
  struct Item {
    const MenuItem& item;
    int tag;
    int group;
  };
  for (const Item& i : {Item{form.N21, 2, 1}, Item{form.N91, 9, 1}, Item{form.N8dot2, 8, 2},
                        Item{form.N16dot1, 16, 2}, Item{form.N321, 32, 2}, Item{form.F11, 1, 2},
                        Item{form.MakeMask1, 2, 2}, Item{form.Paste3, 3, 2}}) {
    EXPECT_EQ(i.item.Tag, i.tag) << i.item.Name;
    EXPECT_EQ(i.item.GroupIndex, i.group) << i.item.Name;
    EXPECT_TRUE(i.item.RadioItem) << i.item.Name;
  }
  form.N321.SetChecked(true);
  EXPECT_TRUE(form.F11.Checked());
  EXPECT_FALSE(form.N16dot1.Checked());
}

TEST_F(MenuQtTest, AShortcutRunsItsItemsHandler) {
  // The scripted No answers the confirmation box that New asks for, so the test does not wait on
  // it.
  svc.answers.push_back(MessageResult::No);
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "New?");
}

TEST_F(MenuQtTest, AHandlerThatThrowsShowsTheErrorBoxAndTheNextEventIsHandled) {
  form.New1.OnClick = [](MenuItem&) { throw std::runtime_error("Cannot open file x.bmp"); };
  // Triggered through the window's action, not called directly, so the throw passes through the
  // window's own handling.
  window->ActionFor(form.New1)->trigger();
  ASSERT_EQ(svc.messages.size(), 1u);
  // The exception's text comes back with a full stop added.
  EXPECT_EQ(svc.messages[0].text, "Cannot open file x.bmp.");
  EXPECT_EQ(svc.messages[0].caption, "quorvel");
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(svc.messages[0].buttons, MessageButtons::Ok);
  // The window still handles the next command after the error box.
  window->ActionFor(form.Quit1)->trigger();
  EXPECT_TRUE(form.CloseRequested());
}

}  // namespace
}  // namespace quorvel::testing

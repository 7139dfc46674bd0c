// The main menu as a table: item, parent, caption, shortcut, tag, radio group,
// check mark at start and handler.

#include "app/tform1.h"

namespace quorvel {

namespace {

using Handler = void (TForm1::*)(MenuItem&);

// One row of kMenu. BuildMenu applies the rows in table order, and each item is added to its
// parent in that order, so the table order is the menu order within each parent.
struct Entry {
  MenuItem TForm1::*item;
  // With nullptr the item is added straight to MainMenu1; MenuPath then names it as the first part
  // of its children's paths.
  MenuItem TForm1::*parent;  // nullptr: the menu bar
  const char* caption;
  // An empty string means no shortcut. A second shortcut can only be given afterwards, through
  // SecondaryShortCuts, as Redo1's is.
  const char* shortCut;
  // Rows that share a handler differ only in caption, shortcut and tag. N21 to N91 carry 2 to 9
  // and all call N21Click; N8dot2, N16dot1 and N321 carry 8, 16 and 32 and all call N16dot1Click;
  // F11, MakeMask1 and Paste3 carry 1 to 3 and all call Paint1Click. The tag is therefore what the
  // handler can read from its sender to tell them apart.
  int tag;
  // Group 1 is the frame count. Group 2 is used both by the edit-size items under N8dot1 and by
  // the right-click items under K4.
  int group;  // 0: not a radio item
  // Exactly one row starts checked in each radio set: N21 for the frame count, N16dot1 for the
  // edit size, and F11 for the right click.
  bool checked;
  // Null for the submenu headers and the "-" separators; these rows get no OnClick at all.
  Handler handler;  // nullptr: a submenu or a separator
};

// clang-format off
constexpr Entry kMenu[] = {
  {&TForm1::File1,     nullptr,          "&File",          "",       0, 0, false, nullptr},
  {&TForm1::New1,      &TForm1::File1,   "&New",           "Ctrl+N", 0, 0, false, &TForm1::New1Click},
  {&TForm1::N1,        &TForm1::File1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Open1,     &TForm1::File1,   "&Open...",       "F3",     0, 0, false, &TForm1::Open1Click},
  {&TForm1::Recover1,  &TForm1::File1,   "&Recover unsaved work...", "", 0, 0, false, &TForm1::Recover1Click},
  {&TForm1::Save1,     &TForm1::File1,   "&Save",          "F2",     0, 0, false, &TForm1::Save1Click},
  {&TForm1::Saveas1,   &TForm1::File1,   "Save &as...",    "Ctrl+S", 0, 0, false, &TForm1::Saveas1Click},
  {&TForm1::Export1,   &TForm1::File1,   "&Export...",     "Ctrl+E", 0, 0, false, &TForm1::Export1Click},
  {&TForm1::Import1,   &TForm1::File1,   "&Import animation...", "", 0, 0, false, &TForm1::Import1Click},
  {&TForm1::N2,        &TForm1::File1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Object1,   &TForm1::File1,   "Inspector...",   "",       0, 0, false, &TForm1::Object1Click},
  {&TForm1::N6,        &TForm1::File1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Quit1,     &TForm1::File1,   "&Quit",          "Ctrl+Q", 0, 0, false, &TForm1::Quit1Click},
  {&TForm1::Edit1,     nullptr,          "&Edit",          "",       0, 0, false, nullptr},
  {&TForm1::Undo1,     &TForm1::Edit1,   "元に戻す(&Z)",   "Ctrl+Z", 0, 0, false, &TForm1::Undo1Click},
  {&TForm1::Redo1,     &TForm1::Edit1,   "やり直し(&Y)",   "Ctrl+Y", 0, 0, false, &TForm1::Redo1Click},
  {&TForm1::N7,        &TForm1::Edit1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Mirror1,   &TForm1::Edit1,   "左右反転(&M)",   "",       0, 0, false, &TForm1::Mirror1Click},
  {&TForm1::K1,        &TForm1::Edit1,   "上下反転(&U)",   "",       0, 0, false, &TForm1::K1Click},
  {&TForm1::K2,        &TForm1::Edit1,   "回転(&R)",       "",       0, 0, false, &TForm1::K2Click},
  {&TForm1::N3,        &TForm1::Edit1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Animeon1,  &TForm1::Edit1,   "&Anime on",      "",       0, 0, false, &TForm1::Animeon1Click},
  {&TForm1::K3,        &TForm1::Edit1,   "枚数(&P)",       "",       0, 0, false, nullptr},
  {&TForm1::N21,       &TForm1::K3,      "&2",             "Ctrl+2", 2, 1, true,  &TForm1::N21Click},
  {&TForm1::N31,       &TForm1::K3,      "&3",             "Ctrl+3", 3, 1, false, &TForm1::N21Click},
  {&TForm1::N41,       &TForm1::K3,      "&4",             "Ctrl+4", 4, 1, false, &TForm1::N21Click},
  {&TForm1::N51,       &TForm1::K3,      "&5",             "Ctrl+5", 5, 1, false, &TForm1::N21Click},
  {&TForm1::N61,       &TForm1::K3,      "&6",             "Ctrl+6", 6, 1, false, &TForm1::N21Click},
  {&TForm1::N71,       &TForm1::K3,      "&7",             "Ctrl+7", 7, 1, false, &TForm1::N21Click},
  {&TForm1::N81,       &TForm1::K3,      "&8",             "Ctrl+8", 8, 1, false, &TForm1::N21Click},
  {&TForm1::N91,       &TForm1::K3,      "&9",             "Ctrl+9", 9, 1, false, &TForm1::N21Click},
  {&TForm1::N4,        &TForm1::Edit1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Copy1,     &TForm1::Edit1,   "Copy(all)",      "Ctrl+C", 0, 0, false, &TForm1::Copy1Click},
  {&TForm1::Paste1,    &TForm1::Edit1,   "&Paste",         "Ctrl+V", 0, 0, false, &TForm1::Paste1Click},
  {&TForm1::Paste2,    &TForm1::Edit1,   "ﾌｧｲﾙ貼付",       "Ctrl+P", 0, 0, false, &TForm1::Paste2Click},
  {&TForm1::N5,        &TForm1::Edit1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::N8dot1,    &TForm1::Edit1,   "編集ｻｲｽﾞ",       "",       0, 0, false, nullptr},
  {&TForm1::N8dot2,    &TForm1::N8dot1,  "8 dot",          "",       8, 2, false, &TForm1::N16dot1Click},
  {&TForm1::N16dot1,   &TForm1::N8dot1,  "16 &dot",        "F6",    16, 2, true,  &TForm1::N16dot1Click},
  {&TForm1::N321,      &TForm1::N8dot1,  "32 dot",         "",      32, 2, false, &TForm1::N16dot1Click},
  {&TForm1::N8,        &TForm1::Edit1,   "-",              "",       0, 0, false, nullptr},
  {&TForm1::Timing1,   &TForm1::Edit1,   "Frame &timing...", "",     0, 0, false, &TForm1::Timing1Click},
  {&TForm1::K4,        nullptr,          "右&Click",       "",       0, 0, false, nullptr},
  {&TForm1::F11,       &TForm1::K4,      "&Copy",          "",       1, 2, true,  &TForm1::Paint1Click},
  {&TForm1::MakeMask1, &TForm1::K4,      "&Make Mask",     "",       2, 2, false, &TForm1::Paint1Click},
  {&TForm1::Paste3,    &TForm1::K4,      "&Paste",         "",       3, 2, false, &TForm1::Paint1Click},
  {&TForm1::Palette1,  nullptr,          "&Palette",       "",       0, 0, false, nullptr},
  {&TForm1::LoadPalette1, &TForm1::Palette1, "&Load palette...", "Ctrl+L", 0, 0, false, &TForm1::LoadPalette1Click},
  {&TForm1::SavePalette1, &TForm1::Palette1, "&Save palette...", "",    0, 0, false, &TForm1::SavePalette1Click},
  {&TForm1::SheetPalette1, &TForm1::Palette1, "&Palette from the sheet", "", 0, 0, false, &TForm1::SheetPalette1Click},
  {&TForm1::DefaultPalette1, &TForm1::Palette1, "&Default palette", "", 0, 0, false, &TForm1::DefaultPalette1Click},
  {&TForm1::View1,     nullptr,          "&View",          "",       0, 0, false, nullptr},
  {&TForm1::Tilepreview1, &TForm1::View1, "&Tile preview",  "Ctrl+T", 0, 0, false, &TForm1::Tilepreview1Click},
  {&TForm1::Onionskin1, &TForm1::View1, "&Onion skin",    "Ctrl+K", 0, 0, false, &TForm1::Onionskin1Click},
  {&TForm1::Onionabove1, &TForm1::View1, "Onion skin from &above", "", 0, 0, false, &TForm1::Onionabove1Click},
  {&TForm1::Help1,     nullptr,          "&Help",          "",       0, 0, false, nullptr},
  {&TForm1::Keys1,     &TForm1::Help1,   "&Keys and mouse", "F1",    0, 0, false, &TForm1::Keys1Click},
  {&TForm1::About1,    &TForm1::Help1,   "&About Quorvel", "",       0, 0, false, &TForm1::About1Click},
};
// clang-format on

}  // namespace

// Each row sets the item's properties, attaches the item to its parent, and only then sets its
// check mark, after the group and the radio flag are already in place.
void TForm1::BuildMenu() {
  for (const Entry& e : kMenu) {
    MenuItem& item = this->*e.item;
    item.Caption = e.caption;
    item.ShortCut = e.shortCut;
    item.Tag = e.tag;
    item.GroupIndex = e.group;
    // The radio flag is derived from the group, so any row with a non-zero group becomes a radio
    // item.
    item.RadioItem = e.group != 0;
    (e.parent ? this->*e.parent : MainMenu1).Add(item);
    item.SetChecked(e.checked);
    // The handler pointer is copied into the lambda, and the clicked item is passed in as sender,
    // which is how N21Click sees which of its nine items was chosen.
    if (e.handler) item.OnClick = [this, h = e.handler](MenuItem& sender) { (this->*h)(sender); };
  }
  // Redo now answers both Ctrl+Y and Ctrl+Shift+Z; ShortCuts lists both of them in the Help
  // window.
  Redo1.SecondaryShortCuts = {"Ctrl+Shift+Z"};
  // Greyed until the history has something: FormCreate starts it.
  Undo1.Enabled = false;
  // Later on, ShowUndoState recomputes Undo1, Redo1 and Recover1 together.
  Redo1.Enabled = false;
  // Greyed until a journal finds work left.
  Recover1.Enabled = false;
}

}  // namespace quorvel

// The Help window's menu list: every item of the menu as it stands, with its
// shortcuts and what it does.

#include <string>

#include "app/help_lists.h"
#include "app/tform1.h"

namespace quorvel {

namespace {

// Ties a help text to a menu member rather than to a caption, so the text follows the item even if
// its caption changes.
struct Hint {
  MenuItem TForm1::*item;
  const char* text;
};

// clang-format off
constexpr Hint kHints[] = {
  {&TForm1::New1,      "Asks, then starts again with an empty black sheet"},
  {&TForm1::Open1,     "Opens a BMP or PNG picture as the sheet"},
  {&TForm1::Recover1,  "Lists the unsaved work editors left when they ended, to restore or discard"},
  {&TForm1::Save1,     "Saves the sheet under its name, or asks for one"},
  {&TForm1::Saveas1,   "Saves the sheet under a new name: PNG for a name ending in .png, BMP otherwise"},
  {&TForm1::Export1,   "Writes the sheet, the animation or a sprite strip, enlarged, as PNG, GIF, WebP or BMP"},
  {&TForm1::Import1,   "Brings the frames of a GIF or WebP animation into the animation strip and plays them"},
  {&TForm1::Object1,   "Starts the inspector program installed beside the editor"},
  {&TForm1::Quit1,     "Closes the editor"},
  {&TForm1::Undo1,     "Undoes the last change to the document"},
  {&TForm1::Redo1,     "Does again the change last undone"},
  {&TForm1::Mirror1,   "Mirrors the block at the window's top-left, left to right"},
  {&TForm1::K1,        "Flips the block upside down"},
  {&TForm1::K2,        "Rotates the block a quarter turn clockwise"},
  {&TForm1::Animeon1,  "Plays the animation strip's frames, or stops them"},
  {&TForm1::N21,       "Plays frames 1 and 2"},
  {&TForm1::N31,       "Plays frames 1 to 3"},
  {&TForm1::N41,       "Plays frames 1 to 4"},
  {&TForm1::N51,       "Plays frames 1 to 5"},
  {&TForm1::N61,       "Plays frames 1 to 6"},
  {&TForm1::N71,       "Plays frames 1 to 7"},
  {&TForm1::N81,       "Plays frames 1 to 8"},
  {&TForm1::N91,       "Plays frames 1 to 9"},
  {&TForm1::Copy1,     "Copies the whole sheet to the clipboard"},
  {&TForm1::Paste1,    "Pastes the clipboard's picture at the window, reduced to the palette"},
  {&TForm1::Paste2,    "Pastes a picture file at the window, reduced to the palette"},
  {&TForm1::N8dot2,    "Blocks of 8 by 8: the window's step and the transforms' size"},
  {&TForm1::N16dot1,   "Blocks of 16 by 16: the window's step and the transforms' size"},
  {&TForm1::N321,      "Blocks of 32 by 32: the window's step and the transforms' size"},
  {&TForm1::Timing1,   "Sets how long each frame of the animation strip shows, in milliseconds"},
  {&TForm1::F11,       "The right button on the sheet copies the block there"},
  {&TForm1::MakeMask1, "The right button on the sheet writes the block's mask there"},
  {&TForm1::Paste3,    "The right button on the sheet pastes the clipboard there"},
  {&TForm1::LoadPalette1, "Makes a palette file's colours the palette (GIMP, JASC, hex, Paint.NET, or a picture's colours); black stays index 0"},
  {&TForm1::SavePalette1, "Saves the palette as .gpl, .pal, .hex or .txt, by the name's extension"},
  {&TForm1::SheetPalette1, "Makes the sheet's own colours, black aside, the palette from index 1"},
  {&TForm1::DefaultPalette1, "Brings back the editor's own 128 colours"},
  {&TForm1::Tilepreview1, "Shows the block repeated 3 by 3, enlarged, in a window of its own, so that the seams between tiles show as you draw; again to close it"},
  {&TForm1::Onionskin1, "Shows the frame before the window's, dimmed, in the zoom view's empty cells while you draw the next; only shown, never drawn; again to hide it"},
  {&TForm1::Onionabove1, "Takes the frame before from one window above (frames in a column) instead of one window to the left (frames in a row)"},
  {&TForm1::Keys1,     "Lists every key, mouse button and menu item (this window)"},
  {&TForm1::About1,    "The version, the licence and the libraries in use"},
};
// clang-format on

std::string HintOf(const TForm1& form, const MenuItem& item) {
  // Resolves each hint's member on this form and compares addresses, matching the item by
  // identity. An item with no row in kHints gets an empty text.
  for (const Hint& hint : kHints) {
    if (&(form.*hint.item) == &item) return hint.text;
  }
  return "";
}

// Joins the primary and any secondary shortcuts with " or ", so Redo1 gives "Ctrl+Y or
// Ctrl+Shift+Z".
std::string ShortCuts(const MenuItem& item) {
  std::string keys = item.ShortCut;
  for (const std::string& more : item.SecondaryShortCuts) keys += " or " + more;
  return keys;
}

// Walks depth first in menu order. Separators are skipped, and a submenu gets no line of its own,
// only its leaves do; so K3 has no line, but each of its items N21 to N91 gets one.
void AddItems(const TForm1& form, const MenuItem& menu, std::vector<HelpLine>& lines) {
  for (const MenuItem* item : menu.Items()) {
    if (item->IsSeparator()) continue;
    if (!item->Items().empty()) {
      AddItems(form, *item, lines);
      continue;
    }
    lines.push_back({ShortCuts(*item), MenuPath(*item), HintOf(form, *item)});
  }
}

}  // namespace

// Removes the accelerator mark: each '&' that has a character after it is dropped, and that
// character is kept. So "Save &as..." gives "Save as...", "&&" gives "&", and a trailing '&'
// stays. The scan works byte by byte, and since '&' is ASCII it never occurs inside a multibyte
// UTF-8 character, so the Japanese captions pass through unchanged.
std::string ShownCaption(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

std::string MenuPath(const MenuItem& item) {
  std::string path = ShownCaption(item.Caption);
  // Climbs the parents but stops at the one with no parent, so that top item's caption is left
  // out. For N21, "&2" becomes "2", then K3 is prefixed, then Edit1, giving "Edit > 枚数(P) > 2".
  for (const MenuItem* up = item.Parent(); up && up->Parent(); up = up->Parent()) {
    path = ShownCaption(up->Caption) + " > " + path;
  }
  return path;
}

std::string ButtonHelpName(MouseButton button) {
  // Any button other than Left is named "Right button".
  return button == MouseButton::Left ? "Left button" : "Right button";
}

// Reads the menu as built rather than kMenu, so it must run after BuildMenu, and it shows the
// secondary shortcuts added there.
std::vector<HelpLine> MenuHelp(const TForm1& form) {
  std::vector<HelpLine> lines;
  AddItems(form, form.MainMenu1, lines);
  return lines;
}

// The Help window's sections appear in this order; only SheetHelp, KeyHelp and MenuHelp need the
// form.
std::vector<HelpSection> KeysAndMouse(const TForm1& form) {
  return {
      {"Zoom view (the big grid on the left)", ZoomViewHelp()},
      {"Palette (below the zoom view)", PaletteHelp()},
      {"Sheet (the picture on the right)", SheetHelp(form)},
      {"Animation strip (below the sheet)", StripHelp()},
      {"Keys", KeyHelp(form)},
      {"Menu", MenuHelp(form)},
  };
}

}  // namespace quorvel

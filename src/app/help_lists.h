#pragma once

#include <string>
#include <vector>

#include "platform/help.h"
#include "platform/input.h"
#include "platform/menu.h"

namespace quorvel {

class TForm1;

// A menu caption as the menu shows it: without the '&' that marks the
// accelerator letter ("&&" shows one '&').
std::string ShownCaption(const std::string& caption);
// "Left button" or "Right button".
std::string ButtonHelpName(MouseButton button);
// "File > Open..." for a menu item, from the menu bar down.
std::string MenuPath(const MenuItem& item);

// What the right button stamps on the sheet in right-click mode `mode`
// (stamp_commands.cpp).
std::string StampModeHelp(int mode);

// The lists of the Help window. Each is read from the table or the function
// that its handlers act on, beside that table, so it cannot tell another story.
std::vector<HelpLine> ZoomViewHelp();            // drawing_commands.cpp
std::vector<HelpLine> PaletteHelp();             // palette_commands.cpp
std::vector<HelpLine> SheetHelp(const TForm1& form);  // sheet_commands.cpp
std::vector<HelpLine> StripHelp();               // strip_commands.cpp
std::vector<HelpLine> KeyHelp(const TForm1& form);    // keyboard.cpp
std::vector<HelpLine> MenuHelp(const TForm1& form);   // menu_help.cpp

// Every list above, under its heading, in the order a newcomer meets them.
std::vector<HelpSection> KeysAndMouse(const TForm1& form);

}  // namespace quorvel

#pragma once

#include <string>
#include <vector>

#include "app/tform1.h"

namespace quorvel::soak {

// How much of the sheet must hold palette colours only: nothing once a file
// with other colours has been opened; the window after events that write
// only there; the whole sheet after the others.
enum class SheetColours { Skip, Window, Whole };

// The rules that hold between any two events: the editor state's ranges, the
// radio groups' check marks, the button colours and the indicator, the zoom
// view and the preview against the sheet, the markers, the labels, the
// cursors and the timer. One line per broken rule; empty when all hold.
// Nothing of the form is changed.
std::vector<std::string> CheckInvariants(const TForm1& form, SheetColours sheetColours);

}  // namespace quorvel::soak

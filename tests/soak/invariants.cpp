/*
 * Reads a TForm1 and appends one message per broken rule to a shared list of lines, never writing
 * to the form. CheckInvariants calls the checks in a fixed order: state ranges and image sizes,
 * radio groups, colour buttons, the zoom and preview comparison, markers, controls, then sheet
 * colours. The zoom comparison rebuilds each expected cell from the cell pictures in Image6 and
 * compares raw rows with memcmp. That is why it runs only after the earlier checks have confirmed
 * the origin and the image sizes it reads through.
 */
#include "invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "edit/cell_picture.h"
#include "soak_pictures.h"

namespace quorvel::soak {

namespace {

// Side of the zoom window in sheet pixels: the zoom view shows kWindow x kWindow cells, and the
// preview shows one pixel per cell.
constexpr int kWindow = 32;
constexpr int kCell = palette::kCell;
// Where the sheet sits on the form; each marker position is checked as this offset plus a sheet
// position.
constexpr int kSheetLeft = 272;
constexpr int kSheetTop = 8;
// Largest origin allowed on each axis; with kWindow added, the window reaches at most sheet column
// or row 319.
constexpr int kMaxOrigin = 288;

using Lines = std::vector<std::string>;

// Formats a colour as at least six upper-case hex digits for messages, e.g. 0x000001 as 000001.
std::string Hex(Color c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
  return text;
}

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Compares a w x h block of a at (ax, ay) with a block of b at (bx, by), one memcmp per row;
// nothing checks bounds, so both blocks must lie inside their surfaces.
bool SameRect(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int w, int h) {
  for (int row = 0; row < h; ++row) {
    if (std::memcmp(a.Row(ay + row) + ax, b.Row(by + row) + bx, sizeof(Color) * w) != 0) {
      return false;
    }
  }
  return true;
}

// Reports the image's name with its actual size when either side differs.
void CheckSize(Lines& out, const Image& image, int width, int height) {
  if (image.Picture.Width() != width || image.Picture.Height() != height) {
    out.push_back(image.Name + " is " + std::to_string(image.Picture.Width()) + "x" +
                  std::to_string(image.Picture.Height()));
  }
}

void CheckState(Lines& out, const TForm1& form) {
  const EditorState& s = form.State;
  // Each origin must be a multiple of 8 in 0..288: OrgX 4 fails the grid and OrgY 296 fails the
  // limit. The break stops after one report, so an origin bad on both axes gives one line.
  for (const int origin : {s.OrgX, s.OrgY}) {
    if (origin < 0 || origin > kMaxOrigin || origin % 8 != 0) {
      out.push_back("origin " + At(s.OrgX, s.OrgY) + " is not on the 8-grid in 0..288");
      break;
    }
  }
  if (s.AnimCount < 2 || s.AnimCount > 9) out.push_back("AnimCount " + std::to_string(s.AnimCount));
  // Checked even when AnimCount is itself out of range, so a bad count can add a second line here.
  if (s.AnimFrame < 0 || s.AnimFrame >= s.AnimCount) {
    out.push_back("AnimFrame " + std::to_string(s.AnimFrame) + " with AnimCount " +
                  std::to_string(s.AnimCount));
  }
  if (s.EditSize != 8 && s.EditSize != 16 && s.EditSize != 32) {
    out.push_back("EditSize " + std::to_string(s.EditSize));
  }
  if (s.RClickMode < 1 || s.RClickMode > 3)
    out.push_back("RClickMode " + std::to_string(s.RClickMode));
  // These are the images that later checks read without bounds checks.
  CheckSize(out, form.Image1, 256, 256);
  CheckSize(out, form.Image2, 192, 96);
  CheckSize(out, form.Image4, 320, 32);
  CheckSize(out, form.Image5, 24, 12);
  CheckSize(out, form.Image8, 32, 32);
}

// Requires exactly one checked item among items, and that item's Tag must equal value. With no
// mark or several marks only the count is reported, since there is no single tag to compare.
void CheckGroup(Lines& out, const char* name, std::initializer_list<const MenuItem*> items,
                int value) {
  int checked = 0;
  const MenuItem* mark = nullptr;
  for (const MenuItem* item : items) {
    if (item->Checked()) {
      ++checked;
      mark = item;
    }
  }
  if (checked != 1) {
    out.push_back(std::string(name) + " menu has " + std::to_string(checked) + " check marks");
  } else if (mark->Tag != value) {
    out.push_back(std::string(name) + " check mark at " + mark->Name + " but the value is " +
                  std::to_string(value));
  }
}

void CheckRadioGroups(Lines& out, const TForm1& f) {
  CheckGroup(out, "frame-count", {&f.N21, &f.N31, &f.N41, &f.N51, &f.N61, &f.N71, &f.N81, &f.N91},
             f.State.AnimCount);
  CheckGroup(out, "edit-size", {&f.N8dot2, &f.N16dot1, &f.N321}, f.State.EditSize);
  CheckGroup(out, "right-click", {&f.F11, &f.MakeMask1, &f.Paste3}, f.State.RClickMode);
}

// A button is consistent when index is a palette index and (x, y) is that index's swatch position.
// The early return keeps a bad index away from the pixel comparison.
void CheckButton(Lines& out, const TForm1& form, const char* side, int index, int x, int y,
                 int half) {
  if (index < 0 || index >= palette::kColors || x != palette::SwatchX(index) ||
      y != palette::SwatchY(index)) {
    out.push_back(std::string(side) + " colour (" + std::to_string(index) + ", " +
                  std::to_string(x) + ", " + std::to_string(y) + ") is not one swatch");
    return;
  }
  // The indicator Image5 holds two kSwatch squares side by side, starting at column half; each
  // must copy the chosen swatch from Image6.
  if (!SameRect(form.Image5.Picture, half, 0, form.Image6.Picture, x, y, palette::kSwatch,
                palette::kSwatch)) {
    out.push_back(std::string(side) + " half of the indicator is not swatch " +
                  std::to_string(index));
  }
}

void CheckColours(Lines& out, const TForm1& form) {
  const EditorState& s = form.State;
  CheckButton(out, form, "left", s.LeftCol, s.LeftColX, s.LeftColY, 0);
  CheckButton(out, form, "right", s.RightCol, s.RightColX, s.RightColY, palette::kSwatch);
  // The palette view must still equal the top-left kPictureWidth x kGridHeight block of Image6.
  if (!SameRect(form.Image2.Picture, 0, 0, form.Image6.Picture, 0, 0, palette::kPictureWidth,
                palette::kGridHeight)) {
    out.push_back("the palette view no longer shows the swatch grid");
  }
}

// The pixel of the frame before that an empty cell (col, row) shows while
// the onion skin is on: one window to the left, or above; none at the edge
// or where that pixel is empty too.
std::optional<Color> OnionPixel(const TForm1& form, int col, int row) {
  if (!form.Onionskin1.Checked()) return std::nullopt;
  const bool above = form.Onionabove1.Checked();
  // With onion above, the previous frame is one window up; otherwise it is one window to the left.
  // E.g. OrgX 64 and col 3 shown to the left give x = 35.
  const int x = form.State.OrgX - (above ? 0 : kWindow) + col;
  const int y = form.State.OrgY - (above ? kWindow : 0) + row;
  // x < col holds exactly when the shifted origin is negative, i.e. the previous frame lies past
  // the left or top edge; e.g. OrgX 0 gives x = col - 32.
  if (x < col || y < row) return std::nullopt;
  // x and y are at most the caller's on-sheet position and are not negative here, so this read
  // stays on the sheet.
  const Color pixel = form.Image3.Picture.GetPixel(x, y);
  // Index 0 is the empty colour, so an empty previous pixel shows nothing.
  if (form.State.IndexOf(pixel) == 0) return std::nullopt;
  return pixel;
}

// What zoom cell (col, row) of palette index `index` shows: its cell picture,
// or with an onion pixel black under the grid line around a 5 x 5 square of
// that pixel at half its brightness.
Surface ExpectedCell(const TForm1& form, int index, int col, int row) {
  Surface cell(kCell, kCell);
  const Point from = CellPicture(index, col, row);
  cell.CopyRect(0, 0, kCell, kCell, form.Image6.Picture, from.x, from.y);
  // Only cells of index 0 can show the onion skin; cells of every other index show their cell
  // picture alone.
  const std::optional<Color> onion = index == 0 ? OnionPixel(form, col, row) : std::nullopt;
  if (!onion) return cell;
  // Halves each 8-bit channel with integer division, e.g. 0xFF becomes 0x7F.
  const Color dim = Rgb((*onion >> 16 & 0xFF) / 2, (*onion >> 8 & 0xFF) / 2, (*onion & 0xFF) / 2);
  // Starting at 1 leaves row 0 and column 0, the grid line, as copied; with kCell 8 the square
  // covers 2..6 and black fills rows and columns 1 and 7 around it.
  for (int y = 1; y < kCell; ++y) {
    for (int x = 1; x < kCell; ++x) {
      const bool square = x >= 2 && x <= 6 && y >= 2 && y <= 6;
      cell.SetPixel(x, y, square ? dim : kBlack);
    }
  }
  return cell;
}

// Each cell against a fresh redraw; cells of window pixels off the sheet may
// hold what the pen drew there and are left out.
void CheckZoomAndPreview(Lines& out, const TForm1& form) {
  const Surface& sheet = form.Image3.Picture;
  const int orgX = form.State.OrgX;
  const int orgY = form.State.OrgY;
  for (int row = 0; row < kWindow; ++row) {
    for (int col = 0; col < kWindow; ++col) {
      const int sx = orgX + col;
      const int sy = orgY + row;
      // Skipped when the sheet is smaller than the window or the window runs past its edge.
      if (!sheet.Contains(sx, sy)) continue;
      const int index = form.Colnom(sx, sy);
      const Surface expected = ExpectedCell(form, index, col, row);
      // Each zoom cell starts at kCell times its column and row. The first differing cell or
      // preview pixel ends the check, so this check gives at most one line.
      if (!SameRect(form.Image1.Picture, kCell * col, kCell * row, expected, 0, 0, kCell, kCell)) {
        out.push_back("zoom cell " + At(col, row) + " is not the cell of index " +
                      std::to_string(index) + " (sheet " + At(sx, sy) + " = " +
                      Hex(sheet.GetPixel(sx, sy)) + ")");
        return;
      }
      if (form.Image8.Picture.GetPixel(col, row) != sheet.GetPixel(sx, sy)) {
        out.push_back("preview " + At(col, row) + " = " +
                      Hex(form.Image8.Picture.GetPixel(col, row)) + " but sheet " + At(sx, sy) +
                      " = " + Hex(sheet.GetPixel(sx, sy)));
        return;
      }
    }
  }
}

void CheckMarkers(Lines& out, const TForm1& form) {
  const Image& window = form.Image7;
  // The window marker must be shown and must track the origin exactly, e.g. origin (8, 16) puts it
  // at (280, 24).
  if (window.Left != kSheetLeft + form.State.OrgX || window.Top != kSheetTop + form.State.OrgY ||
      !window.Visible) {
    out.push_back("window marker at " + At(window.Left, window.Top) + " for origin " +
                  At(form.State.OrgX, form.State.OrgY));
  }
  // An enabled marker is reported as taking the pointer, and all three must be disabled.
  for (const Image* marker : {&form.Image7, &form.Image10, &form.Image11}) {
    if (marker->Enabled) out.push_back(marker->Name + " takes the pointer");
  }
  const Image& hover = form.Image10;
  // A hidden hover marker may sit anywhere. A shown one must lie on the sheet's 8-grid, at most
  // kMaxOrigin from its corner; Left 277 is 5 past the sheet edge and fails.
  if (hover.Visible &&
      ((hover.Left - kSheetLeft) % 8 != 0 || (hover.Top - kSheetTop) % 8 != 0 ||
       hover.Left - kSheetLeft > kMaxOrigin || hover.Top - kSheetTop > kMaxOrigin)) {
    out.push_back("sheet hover marker off the grid at " + At(hover.Left, hover.Top));
  }
  const Image& strip = form.Image11;
  const int offset = strip.Left - kSheetLeft;
  // The strip marker must stay at top 336 on a 32-pixel step even while hidden. The 256 limit
  // applies only while it is shown, so offset 288 fails when visible.
  if (strip.Top != 336 || offset % 32 != 0 || (strip.Visible && offset > 256)) {
    out.push_back("strip hover marker at " + At(strip.Left, strip.Top) +
                  (strip.Visible ? " (shown)" : " (hidden)"));
  }
}

void CheckLabel(Lines& out, const Label& label, const std::string& prefix) {
  const std::string& text = label.Caption;
  // The min keeps substr from throwing when the caption is shorter than the prefix; rfind below
  // catches a wrong prefix.
  const std::string digits = text.substr(std::min(prefix.size(), text.size()));
  // Accepts the prefix plus 1 to 3 digits with no leading zero, naming a multiple of 8 up to 288:
  // "X=0" and "X=288" pass, while "X=12" and "X=08" fail. The digit tests come first, so stoi only
  // ever sees digits.
  const bool ok =
      text.rfind(prefix, 0) == 0 && !digits.empty() && digits.size() <= 3 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      (digits == "0" || digits[0] != '0') && std::stoi(digits) % 8 == 0 &&
      std::stoi(digits) <= kMaxOrigin;
  if (!ok) out.push_back(label.Name + " reads \"" + text + "\"");
}

void CheckControls(Lines& out, const TForm1& form) {
  CheckLabel(out, form.Label1, "X=");
  CheckLabel(out, form.Label2, "Y=");
  // The zoom view cursor must be in 1..3, and the palette view cursor must be 2.
  if (form.Image1.Cursor < 1 || form.Image1.Cursor > 3) {
    out.push_back("zoom view cursor " + std::to_string(form.Image1.Cursor));
  }
  if (form.Image2.Cursor != 2)
    out.push_back("palette view cursor " + std::to_string(form.Image2.Cursor));
  // The timer must run exactly while Anime on is checked, with an interval of 128.
  if (form.Timer1.Enabled != form.Animeon1.Checked() || form.Timer1.Interval != 128) {
    out.push_back(std::string("timer ") + (form.Timer1.Enabled ? "runs" : "stopped") +
                  " while \"Anime on\" is " + (form.Animeon1.Checked() ? "checked" : "unchecked"));
  }
}

void CheckSheetColours(Lines& out, const TForm1& form, SheetColours scope) {
  if (scope == SheetColours::Skip) return;
  const Surface& sheet = form.Image3.Picture;
  int left = 0;
  int top = 0;
  int right = sheet.Width();
  int bottom = sheet.Height();
  if (scope == SheetColours::Window) {
    // Window scope clamps to the sheet; an origin past the sheet's edge leaves an empty range, and
    // nothing is scanned.
    left = std::min(form.State.OrgX, right);
    top = std::min(form.State.OrgY, bottom);
    right = std::min(left + kWindow, right);
    bottom = std::min(top + kWindow, bottom);
  }
  for (int y = top; y < bottom; ++y) {
    const Color* row = sheet.Row(y);
    for (int x = left; x < right; ++x) {
      // Runs of one colour are common; each is looked up once.
      if (x > left && row[x] == row[x - 1]) continue;
      // The first off-palette pixel ends the scan, so a sheet full of them still gives one line.
      if (!IsPaletteColour(row[x])) {
        out.push_back("sheet " + At(x, y) + " = " + Hex(row[x]) + " is not a palette colour");
        return;
      }
    }
  }
}

}  // namespace

std::vector<std::string> CheckInvariants(const TForm1& form, SheetColours sheetColours) {
  Lines out;
  CheckState(out, form);
  CheckRadioGroups(out, form);
  CheckColours(out, form);
  if (out.empty()) CheckZoomAndPreview(out, form);  // needs a sane origin and sizes
  // These checks run whatever came before, since they compare positions and numbers or clamp to
  // the sheet.
  CheckMarkers(out, form);
  CheckControls(out, form);
  CheckSheetColours(out, form, sheetColours);
  return out;
}

}  // namespace quorvel::soak

/*
 * Prepares the window once, when it is created. It warns when the display depth is below
 * kMinimumDepth, decodes the palette picture and derives the colour table and its lookup from it,
 * loads the cursors, sizes the image areas, and sets the starting frame count, right-click mode,
 * edit size and button colours. Shoki then resets the document, and only after that is the undo
 * history tied to the sheet and the palette.
 */
#include <array>

#include "app/display_depth.h"
#include "app/tform1.h"
#include "io/bmp/bmp_codec.h"
#include "quorvel_res_resources.h"

namespace quorvel {

namespace {

constexpr int kMinimumDepth = 16;
const std::string kDepthWarning = "必ず65536色以上にしてください";

}  // namespace

void TForm1::FormCreate() {
  // The warning only informs: start-up goes on whatever the depth.
  if (DisplayDepthFromText(Svc.DisplayDepthText()) < kMinimumDepth) {
    Svc.ShowMessage(kDepthWarning, kAppCaption, MessageButtons::Ok, MessageIcon::None);
  }

  Image6.Picture = DecodeBmp(res::palette_bmp);
  State.ColTable = SampleColTable(Image6.Picture);
  State.ColLookup.Build(State.ColTable);
  DefaultPalette = State.ColTable;

  Cursors[cursor::kPain] = ParseCursor(res::cursor_pain_txt);
  Cursors[cursor::kSpy] = ParseCursor(res::cursor_spy_txt);
  Cursors[cursor::kPen] = ParseCursor(res::cursor_pen_txt);
  Image1.Cursor = cursor::kPen;
  Image2.Cursor = cursor::kSpy;

  Image1.Picture.Resize(256, 256);
  Image2.Picture.Resize(192, 96);
  Image3.Picture.Resize(320, 320);
  Image4.Picture.Resize(320, 32);
  Image5.Picture.Resize(24, 12);
  Image8.Picture.Resize(32, 32);
  // Only the grid part of the palette picture, palette::kPictureWidth by palette::kGridHeight, is
  // copied into the palette view.
  Image2.Picture.CopyRect(0, 0, palette::kPictureWidth, palette::kGridHeight, Image6.Picture, 0, 0);
  Image4.Picture.FillBlack(0, 0, 320, 32);

  State.AnimCount = 2;
  // RClickMode 1 is the copy entry of the stamp table, and AnimCount 2 plays the first two frames.
  State.RClickMode = 1;
  State.EditSize = 16;
  // White on the left button, black (empty) on the right, shown in the indicator.
  SetButtonColour(MouseButton::Left, 15);
  SetButtonColour(MouseButton::Right, 0);

  // Shoki runs before the history watches the sheet and palette, so its clearing and redraw record
  // no step.
  Shoki();

  // The document as it starts is where undo stops.
  DocumentHistory.OnChange = [this] { ShowUndoState(); };
  DocumentHistory.Watch(Image3.Picture);
  DocumentHistory.WatchPalette(&State.ColTable);
}

void TForm1::Shoki() {
  State.OrgX = 0;
  State.OrgY = 0;
  // Only 320 x 320 is cleared, which is the size FormCreate gives the sheet.
  Image3.Picture.FillBlack(0, 0, 320, 320);
  Image3.Repaint();
  SaveDialog1.FileName = kNoFileName;
  Caption = kAppCaption;
  Hyoji();
}

}  // namespace quorvel

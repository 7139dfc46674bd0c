#include "app/tform1.h"
#include "io/palette_file.h"

namespace quorvel {

void TForm1::LoadPalette1Click(MenuItem&) {
  PaletteOpenDialog1.FileName = "";
  if (!PaletteOpenDialog1.Execute()) return;
  // Read whole before anything changes: a refused file leaves the palette.
  SetPalette(LoadPaletteFile(PaletteOpenDialog1.FileName));
}

void TForm1::SavePalette1Click(MenuItem&) {
  if (!PaletteSaveDialog1.Execute()) return;
  SavePaletteFile(State.ColTable, PaletteSaveDialog1.FileName);
}

void TForm1::SheetPalette1Click(MenuItem&) { SetPalette(SheetPalette(Image3.Picture)); }

void TForm1::DefaultPalette1Click(MenuItem&) { SetPalette(DefaultPalette); }

void TForm1::SetPalette(const ColourTable& palette) {
  const DocumentStep step(*this);
  State.ColTable = palette;
  ShowPalette();
  Hyoji();
}

void TForm1::StartWithPaletteFile(const std::string& path) {
  State.ColTable = LoadPaletteFile(path);
  ShowPalette();
  Hyoji();
}

void TForm1::ShowPalette() {
  PaintSwatches(Image6.Picture, State.ColTable);
  State.ColLookup.Build(State.ColTable);
  // The palette view is the picture's swatch grid: the same swatches painted
  // over the same lines.
  PaintSwatches(Image2.Picture, State.ColTable);
  Image2.Repaint();
  SetButtonColour(MouseButton::Left, State.LeftCol);
  SetButtonColour(MouseButton::Right, State.RightCol);
}

}  // namespace quorvel

// The window's stored layout: its properties and every component with its
// position, size, visibility and events, in creation order.

#include <array>

#include "app/tform1.h"
#include "edit/tile_preview.h"
#include "io/animation_file.h"
#include "io/bmp/bmp_codec.h"
#include "quorvel_res_resources.h"

namespace quorvel {

namespace {

constexpr Color kTeal = 0x008080;
constexpr Color kYellow = 0xFFFF00;
constexpr Color kRed = 0xFF0000;
constexpr Color kMarkerClear = 0x000000;  // the transparent colour of the marker pictures

// Sets the bounds first, then the visibility.
void Place(Image& image, int left, int top, int width, int height, bool visible) {
  image.SetBounds(left, top, width, height);
  image.Visible = visible;
}

// A marker: transparent except for its four corner brackets in `colour`.
void MakeMarker(Image& image, Color colour) {
  // A one-entry colour list for the "#" marks in the marker text; kMarkerClear is passed both as
  // the parse's other colour and, below, as the transparent colour, so the two must stay the same
  // value.
  const std::array<Color, 1> colours{colour};
  image.Picture = ParseTextPicture(res::marker_txt, "#", colours, kMarkerClear);
  image.TransparentColor = kMarkerClear;
  image.Enabled = false;
}

}  // namespace

// The layout is built first, then the menu, then the events, so each event lambda refers to
// components that have already been set up.
TForm1::TForm1(Services& services) : Form(services) {
  BuildLayout();
  BuildMenu();
  WireEvents();
}

void TForm1::BuildLayout() {
  Caption = kAppCaption;
  // The client area fits the outermost images: Image3 ends at 272+320=592 across, and Image4 at
  // 336+32=368 down.
  ClientWidth = 598;
  ClientHeight = 374;
  BackgroundColor = kTeal;
  Font = FontSpec{"MS Sans Serif", 11, kYellow};
  Icon = DecodeBmp(res::icon_bmp);

  // The zoom view is 256 wide from x=8, so the sheet starts at 8+256+8=272.
  Place(Image1, 8, 8, 256, 256, true);
  Place(Image2, 8, 272, 192, 96, true);
  Place(Image3, 272, 8, 320, 320, true);
  Image3.AutoSize = true;
  Place(Image4, 272, 336, 320, 32, true);
  Place(Image5, 208, 272, 24, 12, true);
  // Hidden source picture: ShowPalette paints swatches into it, and SetButtonColour copies
  // swatches from it into the Image5 indicator.
  Place(Image6, 0, 0, 192, 104, false);
  Place(Image8, 208, 288, 32, 32, true);
  Place(Image9, 0, 0, 105, 105, false);
  Image9.AutoSize = true;
  Image9.Picture.Resize(105, 105);
  // Image10 and Image11 start hidden, and FormMouseMove hides them again. Image11 sits at the
  // strip's top-left corner, 272,336.
  Place(Image10, 280, 64, 32, 32, false);
  MakeMarker(Image10, kRed);
  Place(Image11, 272, 336, 32, 32, false);
  MakeMarker(Image11, kRed);
  // Image7 is the only marker shown from the start, and the only one in yellow.
  Place(Image7, 280, 24, 32, 32, true);
  MakeMarker(Image7, kYellow);
  Label1.Left = 208;
  Label1.Top = 328;
  Label1.Caption = "X=0";
  Label2.Left = 208;
  Label2.Top = 344;
  Label2.Caption = "Y=0";

  // Controls receives them in this listed order, which puts Image7 after Image11.
  for (Control* control : std::initializer_list<Control*>{
           &Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image8, &Image9, &Image10,
           &Image11, &Image7, &Label1, &Label2}) {
    Controls.push_back(control);
  }

  OpenDialog1.Title = "Open?";
  SaveDialog1.Title = "Save?";
  for (FileDialog* dialog : {&OpenDialog1, &SaveDialog1}) {
    // The first filter is the one selected; the others let PNG files be seen.
    dialog->Filter = "*.bmp|*.bmp|*.png|*.png|*.bmp, *.png|*.bmp *.png";
    dialog->DefaultExt = "bmp";
    dialog->HideReadOnly = true;
  }
  // Open only accepts a file that exists, while Save asks before overwriting one.
  OpenDialog1.FileMustExist = true;
  SaveDialog1.OverwritePrompt = true;
  ExportDialog1.Title = "Export?";
  // The export dialog sets no DefaultExt, unlike the Open and Save dialogs above.
  ExportDialog1.Filter = "*.png|*.png|*.gif|*.gif|*.webp|*.webp|*.bmp|*.bmp";
  ExportDialog1.OverwritePrompt = true;
  PaletteOpenDialog1.Title = "Load palette?";
  PaletteOpenDialog1.Filter =
      "Palettes and pictures|*.gpl *.pal *.hex *.txt *.png *.bmp|*.gpl|*.gpl|*.pal|*.pal|*.hex|*.hex|"
      "*.txt|*.txt|All files|*";
  PaletteOpenDialog1.FileMustExist = true;
  PaletteSaveDialog1.Title = "Save palette?";
  PaletteSaveDialog1.Filter = "*.gpl|*.gpl|*.pal|*.pal|*.hex|*.hex|*.txt|*.txt";
  PaletteSaveDialog1.DefaultExt = "gpl";
  PaletteSaveDialog1.OverwritePrompt = true;
  ImportDialog1.Title = "Import animation?";
  ImportDialog1.Filter = "*.gif, *.webp|*.gif *.webp|*.gif|*.gif|*.webp|*.webp";
  ImportDialog1.FileMustExist = true;

  Timer1.Enabled = false;
  // Off at start, with a 128 ms tick; Timer1Timer is connected to it in WireEvents.
  Timer1.Interval = 128;
  Timers.push_back(&Timer1);

  TileWindow1.Caption = "Tile preview";
  TileWindow1.Repeat = kTilePreviewRepeats;
  Views.push_back(&TileWindow1);
}

void TForm1::WireEvents() {
  // Each lambda captures this and only forwards to the member handler, so the handlers keep the
  // signatures that the components call them with.
  Image1.OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { Image1MouseDown(b, s, x, y); };
  Image1.OnMouseMove = [this](ShiftState s, int x, int y) { Image1MouseMove(s, x, y); };
  Image1.OnMouseUp = [this](MouseButton b, ShiftState s, int x, int y) { Image1MouseUp(b, s, x, y); };
  Image2.OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { Image2MouseDown(b, s, x, y); };
  Image3.OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { Image3MouseDown(b, s, x, y); };
  Image3.OnMouseMove = [this](ShiftState s, int x, int y) { Image3MouseMove(s, x, y); };
  Image4.OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { Image4MouseDown(b, s, x, y); };
  Image4.OnMouseMove = [this](ShiftState s, int x, int y) { Image4MouseMove(s, x, y); };
  OnKeyDown = [this](int& key, ShiftState s) { FormKeyDown(key, s); };
  OnKeyUp = [this](int& key, ShiftState s) { FormKeyUp(key, s); };
  OnMouseMove = [this](ShiftState s, int x, int y) { FormMouseMove(s, x, y); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
  TileWindow1.OnUpdate = [this] { TileWindow1Update(); };
  TileWindow1.OnClose = [this] { TileWindow1Close(); };
  // A dropped animation goes into the strip; any other picture opens as Open
  // opens the dialog's choice.
  OnDropFile = [this](const std::string& path) {
    if (IsAnimationFile(path)) {
      ImportAnimation(path);
    } else {
      OpenFile(path);
    }
  };
  // canClose is passed by reference, so FormCloseQuery's answer decides whether the window closes.
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
}

}  // namespace quorvel

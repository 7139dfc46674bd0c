#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/editor_state.h"
#include "edit/onion_skin.h"
#include "history/history.h"
#include "journal/journal.h"
#include "io/document_name.h"
#include "platform/form.h"
#include "platform/recovery_rows.h"

namespace quorvel {

// The editor's one window. Its components are laid out by the constructor
// (layout.cpp, menu_table.cpp). Its handlers, grouped by subsystem in the
// *_commands.cpp files beside this one, stay thin: they gather what the
// window holds and call the functions of io/, edit/ and anim/.
class TForm1 : public Form {
 public:
  explicit TForm1(Services& services);

  // The editor state: one record for the life of the window.
  EditorState State;

  // Image areas, in creation order (the paint and hit-test order).
  Image Image1{"Image1"};  // zoom view
  Image Image2{"Image2"};  // palette view
  Image Image3{"Image3"};  // sheet: the document
  Image Image4{"Image4"};  // animation strip
  Image Image5{"Image5"};  // colour indicator
  Image Image6{"Image6"};  // palette picture, never shown
  Image Image8{"Image8"};  // actual-size preview
  Image Image9{"Image9"};  // import buffer, never shown
  Image Image10{"Image10"};  // sheet hover marker
  Image Image11{"Image11"};  // strip hover marker
  Image Image7{"Image7"};  // window marker
  Label Label1{"Label1"};
  Label Label2{"Label2"};

  MenuItem& MainMenu1 = Menu;
  MenuItem File1{"File1"}, New1{"New1"}, N1{"N1"}, Open1{"Open1"}, Recover1{"Recover1"}, Save1{"Save1"},
      Saveas1{"Saveas1"}, Export1{"Export1"}, Import1{"Import1"}, N2{"N2"}, Object1{"Object1"}, N6{"N6"}, Quit1{"Quit1"};
  MenuItem Edit1{"Edit1"}, Undo1{"Undo1"}, Redo1{"Redo1"}, N7{"N7"}, Mirror1{"Mirror1"}, K1{"K1"}, K2{"K2"}, N3{"N3"},
      Animeon1{"Animeon1"}, K3{"K3"}, N21{"N21"}, N31{"N31"}, N41{"N41"}, N51{"N51"},
      N61{"N61"}, N71{"N71"}, N81{"N81"}, N91{"N91"}, N4{"N4"}, Copy1{"Copy1"},
      Paste1{"Paste1"}, Paste2{"Paste2"}, N5{"N5"}, N8dot1{"N8dot1"}, N8dot2{"N8dot2"},
      N16dot1{"N16dot1"}, N321{"N321"}, N8{"N8"}, Timing1{"Timing1"};
  MenuItem K4{"K4"}, F11{"F11"}, MakeMask1{"MakeMask1"}, Paste3{"Paste3"};
  MenuItem Palette1{"Palette1"}, LoadPalette1{"LoadPalette1"}, SavePalette1{"SavePalette1"},
      SheetPalette1{"SheetPalette1"}, DefaultPalette1{"DefaultPalette1"};
  MenuItem View1{"View1"}, Tilepreview1{"Tilepreview1"}, Onionskin1{"Onionskin1"},
      Onionabove1{"Onionabove1"};
  MenuItem Help1{"Help1"}, Keys1{"Keys1"}, About1{"About1"};

  FileDialog OpenDialog1{"OpenDialog1", DialogKind::Open, Svc};
  FileDialog SaveDialog1{"SaveDialog1", DialogKind::Save, Svc};
  // Export's own save dialog and choices, kept until the editor ends.
  FileDialog ExportDialog1{"ExportDialog1", DialogKind::Save, Svc};
  FileDialog ImportDialog1{"ImportDialog1", DialogKind::Open, Svc};
  ExportChoices ExportChoices1;
  // The palette menu's dialogs.
  FileDialog PaletteOpenDialog1{"PaletteOpenDialog1", DialogKind::Open, Svc};
  FileDialog PaletteSaveDialog1{"PaletteSaveDialog1", DialogKind::Save, Svc};
  Timer Timer1{"Timer1"};
  // The tile preview: the block repeated, in a window of its own.
  ViewWindow TileWindow1{"TileWindow1"};

  // The undo history of the sheet and the document's names. Declared after
  // Image3, which it watches, so that it goes first.
  History DocumentHistory;
  // The document's names as the save dialog and the caption hold them.
  DocumentNames Names() const;
  // The journal that keeps the document on disk, if any (history_commands.cpp):
  // told of every step, of Open and Save, and asked for the work editors left
  // when undo reaches the start. nullptr to keep none.
  void KeepJournal(Journal* journal);
  // Starts the journal in `folder` and keeps it (unsaved_work.cpp); `log`
  // hears, on any thread, what goes to standard error. A journal that cannot
  // start, or stops later, is told in a message box once; from then on Quit,
  // the close box and New ask before unsaved work is thrown away.
  std::unique_ptr<Journal> StartJournal(const std::string& folder,
                                        std::function<void(const std::string&)> log);
  // Ends the journal kept: it goes when the document is saved or the user
  // discarded the work, and stays otherwise.
  void FinishJournal();
  // The journal no longer keeps unsaved work, for `reason` in plain words.
  void JournalStopped(const std::string& reason);

  // Start-up (startup.cpp).
  void FormCreate();
  // Document reset: black top-left 320 x 320, no file name, origin (0, 0), redraw.
  void Shoki();

  // Zoom view and preview (zoom_view_commands.cpp).
  int Colnom(int x, int y) const;  // palette index of a sheet pixel
  // Redraw: zoom view cells, window marker, preview for the window at (OrgX, OrgY).
  void Hyoji();

  // Drawing tools and palette picker (drawing_commands.cpp, palette_commands.cpp).
  void PutPix(int x, int y, int index, int swatchX, int swatchY, bool run);
  void ChangeCol(int sheetX, int sheetY);
  void Image1MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void Image1MouseMove(ShiftState shift, int x, int y);
  void Image1MouseUp(MouseButton button, ShiftState shift, int x, int y);
  void Image2MouseDown(MouseButton button, ShiftState shift, int x, int y);
  // Makes palette index `index` the colour of the left or right button.
  void SetButtonColour(MouseButton button, int index);

  // The palette menu (palette_menu_commands.cpp). A change of the palette is
  // an undo step; the sheet's pixels never change with it.
  void LoadPalette1Click(MenuItem& sender);
  void SavePalette1Click(MenuItem& sender);
  void SheetPalette1Click(MenuItem& sender);
  void DefaultPalette1Click(MenuItem& sender);
  // Makes `palette` the document's palette as one undo step, and shows it.
  void SetPalette(const ColourTable& palette);
  // Starts with the palette of the file at `path` in place of the default
  // one, as no undo step. Throws as Load palette does, changing nothing.
  void StartWithPaletteFile(const std::string& path);
  // Shows State.ColTable wherever the palette shows: the palette picture and
  // the lookups, the palette view, the indicator (each button keeps its
  // index) and, through Hyoji, the zoom view.
  void ShowPalette();
  // The palette the editor starts with, as sampled from the palette picture.
  ColourTable DefaultPalette{};

  // Sheet view, transforms and stamping (sheet_commands.cpp,
  // transform_commands.cpp, stamp_commands.cpp).
  void Image3MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void Image3MouseMove(ShiftState shift, int x, int y);
  void N16dot1Click(MenuItem& item);
  void Mirror1Click(MenuItem& sender);
  void K1Click(MenuItem& sender);
  void K2Click(MenuItem& sender);
  void RollRight();
  void RollLeft();
  void RollUp();
  void RollDown();
  void Stamp(int x, int y);
  void Paint1Click(MenuItem& item);

  // File commands (file_commands.cpp).
  void New1Click(MenuItem& sender);
  void Open1Click(MenuItem& sender);
  // Opens the picture at `path` (a full path) as Open does after its dialog:
  // the document, its title, its save name and the window origin.
  void OpenFile(const std::string& path);
  void Save1Click(MenuItem& sender);
  void Saveas1Click(MenuItem& sender);
  // Writes the sheet, the animation or a sprite strip to a file of the
  // user's choice (export_commands.cpp); the document is left as it is.
  void Export1Click(MenuItem& sender);
  void Object1Click(MenuItem& sender);
  void Quit1Click(MenuItem& sender);
  // Before the window closes: a stroke being drawn becomes a step, and the
  // user is asked when unsaved work would be lost (unsaved_work.cpp).
  void FormCloseQuery(bool& canClose);

  // The unsaved work editors left (recovery_commands.cpp): listed to restore
  // or discard, or the newest restored at once (the command line's --recover).
  void Recover1Click(MenuItem& sender);
  void RecoverNewest();

  // Clipboard and import (clipboard_commands.cpp).
  int Colnom2(int x, int y) const;  // palette index of an import-buffer pixel
  void Copy1Click(MenuItem& sender);
  void Paste1Click(MenuItem& sender);
  void Paste2Click(MenuItem& sender);

  // Undo and redo (history_commands.cpp).
  void Undo1Click(MenuItem& sender);
  void Redo1Click(MenuItem& sender);
  // Enables Undo and Redo as the history and the journal allow.
  void ShowUndoState();

  // Animation strip (strip_commands.cpp).
  void Image4MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void Image4MouseMove(ShiftState shift, int x, int y);
  void Timer1Timer();
  void N21Click(MenuItem& item);
  void Animeon1Click(MenuItem& sender);
  // Asks how long each frame cell shows.
  void Timing1Click(MenuItem& sender);
  // The strip's frames, count and times as they stand, shown again, and told
  // to the journal after each change (no undo step).
  StripState Strip() const;
  void ShowStrip(const StripState& strip);
  void StripChanged();
  // Plays the first `count` frames, as the frame-count item of that number.
  void PlayFrames(int count);
  // Brings a GIF or WebP animation into the strip (import_commands.cpp).
  void Import1Click(MenuItem& sender);
  // The import after the dialog, for the file at `path` (a full path): its
  // frames, their times and their count, then the playback.
  void ImportAnimation(const std::string& path);

  // Views that only show (view_commands.cpp): the tile preview on or off,
  // its picture brought up to date, and its window closed by the user.
  void Tilepreview1Click(MenuItem& sender);
  void TileWindow1Update();
  void TileWindow1Close();
  // The onion skin on or off, and taken from the frame above or to the left.
  void Onionskin1Click(MenuItem& sender);
  void Onionabove1Click(MenuItem& sender);
  // The onion skin the zoom view shows now: none while it is off or no frame
  // lies before the window.
  std::optional<OnionSkin> Onion() const;

  // Help (help_commands.cpp): the list of every action, and the About box.
  void Keys1Click(MenuItem& sender);
  void About1Click(MenuItem& sender);

  // Keyboard and the background (keyboard.cpp).
  void FormKeyDown(int& key, ShiftState shift);
  void FormKeyUp(int& key, ShiftState shift);
  void FormMouseMove(ShiftState shift, int x, int y);

 private:
  Journal* journal_ = nullptr;
  bool journalStopped_ = false;
  bool workDiscarded_ = false;

  bool RecoverJournal();
  // Whether the work since the last save may go: asks while the journal is
  // stopped (Yes saves, No lets it go, Cancel keeps it).
  bool MayThrowAwayWork();
  // Makes left work the document, as an Open does, with its steps before.
  void RestoreLeftWork(std::unique_ptr<Recovery> recovery);
  // After a successful Save or Save as: the document is its file's.
  void DocumentSaved();
  void BuildLayout();
  void BuildMenu();
  void WireEvents();
};

// Makes one command one undo step, however the command ends; steps nest.
class DocumentStep {
 public:
  explicit DocumentStep(TForm1& form) : form_(form) { form_.DocumentHistory.Begin(form_.Names()); }
  ~DocumentStep() { form_.DocumentHistory.End(form_.Names()); }
  DocumentStep(const DocumentStep&) = delete;
  DocumentStep& operator=(const DocumentStep&) = delete;

 private:
  TForm1& form_;
};

// The program's pointer cursors by their number in the cursor table.
namespace cursor {
constexpr int kPain = 1;  // a paint bucket: the run fill, while Shift is held
constexpr int kSpy = 2;   // an eyedropper: the palette view, and the pick while Ctrl is held
constexpr int kPen = 3;   // a pencil: the zoom view
}  // namespace cursor

}  // namespace quorvel

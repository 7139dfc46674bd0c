/*
 * Runs the Export command. Frame times are worked out first so the dialog can start with a common
 * pace. The dialog's choice picks a sheet, sprite strip or animation. Strip exports cut their
 * frames from Image4 and ask first if every frame is black. After a path is chosen, the settings
 * and any data file beside it are built, and the picture or frames are written.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "anim/strip_frames.h"
#include "app/tform1.h"
#include "io/export.h"

namespace quorvel {

namespace {

// Sheet, and any value outside the listed cases, map to ExportWhat::Sheet.
ExportWhat WhatOf(ExportChoices::What what) {
  switch (what) {
    case ExportChoices::What::Animation:
      return ExportWhat::Animation;
    case ExportChoices::What::SpriteStrip:
      return ExportWhat::SpriteStrip;
    case ExportChoices::What::Sheet:
      break;
  }
  return ExportWhat::Sheet;
}

// The data the dialog asks for, beside the picture at `path`.
SheetData DataOf(const ExportChoices& choices, const std::string& path,
                 std::vector<int> durations) {
  SheetData data;
  // A tile size of 0 means the tile is the edit size.
  data.tile = choices.tileSize != 0 ? choices.tileSize : choices.editSize;
  data.durations = std::move(durations);
  // The format is picked even for Data::None (it falls to TiledTileset), but then no file is added
  // below.
  const SheetDataFormat format = choices.data == ExportChoices::Data::JsonArray
                                     ? SheetDataFormat::JsonArray
                                 : choices.data == ExportChoices::Data::JsonHash
                                     ? SheetDataFormat::JsonHash
                                     : SheetDataFormat::TiledTileset;
  if (choices.data != ExportChoices::Data::None) {
    data.files.push_back({format, DataPathBeside(path, format)});
  }
  return data;
}

// The one time every played frame shows, or 0 when their times differ.
int EvenPace(const std::vector<int>& durations) {
  // On an empty list the loop never runs, so front() is never called on an empty vector; {100,
  // 100} gives 100 and {100, 120} gives 0.
  for (const int duration : durations) {
    if (duration != durations.front()) return 0;
  }
  // An empty list gives kDefaultFrameDuration, not 0.
  return durations.empty() ? kDefaultFrameDuration : durations.front();
}

const std::string kEmptyStrip =
    "The animation strip is empty: every frame chosen is all black.\nExport it anyway?";

bool AllBlack(const std::vector<Surface>& frames) {
  return std::all_of(frames.begin(), frames.end(), [](const Surface& frame) {
    // A frame counts as black when it equals a newly built Surface of its own size.
    return frame == Surface(frame.Width(), frame.Height());
  });
}

// A strip never captured into would be written as black frames without a word.
bool MayExport(Services& services, const std::vector<Surface>& frames) {
  // The question is asked only when all frames are black; a frame count of 0 gives an empty list,
  // which also counts as all black.
  return !AllBlack(frames) || services.ShowMessage(kEmptyStrip, kAppCaption, MessageButtons::YesNo,
                                                   MessageIcon::None) == MessageResult::Yes;
}

}  // namespace

// No DocumentStep: export reads the document and makes no undo step.
void TForm1::Export1Click(MenuItem&) {
  // Worked out before the dialog so that EvenPace can fill in its pace.
  const std::vector<int> durations = StripFrameDurations(State.AnimDurations, State.AnimCount);
  ExportChoices1.frameCount = State.AnimCount;
  ExportChoices1.editSize = State.EditSize;
  ExportChoices1.frameMilliseconds = EvenPace(durations);
  if (!Svc.ExecuteExportDialog(ExportChoices1)) return;
  const ExportWhat what = WhatOf(ExportChoices1.what);
  // A sheet export writes Image3 itself, so no frames are cut.
  const std::vector<Surface> frames =
      what == ExportWhat::Sheet ? std::vector<Surface>{} : StripFrames(Image4.Picture, State.AnimCount);
  if (what != ExportWhat::Sheet && !MayExport(Svc, frames)) return;
  // Only the animation defaults to gif; the sheet and the strip default to png.
  ExportDialog1.DefaultExt = what == ExportWhat::Animation ? "gif" : "png";
  if (!ExportDialog1.Execute()) return;
  ExportSettings settings{ExportChoices1.scale, ExportChoices1.transparentBlack, {}};
  // Indexed output uses the document's colour table; otherwise indexed stays empty.
  if (ExportChoices1.indexed) settings.indexed = State.ColTable;
  const std::string& path = ExportDialog1.FileName;
  const SheetData data = DataOf(ExportChoices1, path, durations);
  if (what == ExportWhat::Sheet) {
    // The sheet goes out as a one-element span over Image3's picture.
    ExportPictureFile({&Image3.Picture, 1}, what, settings, path, data);
  } else {
    ExportPictureFile(frames, what, settings, path, data);
  }
}

}  // namespace quorvel

#include <string>
#include <vector>

#include "anim/strip_frames.h"
#include "app/tform1.h"
#include "io/export.h"

namespace quorvel {

namespace {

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
SheetData DataOf(const ExportChoices& choices, const std::string& path, int frameCount) {
  SheetData data;
  data.tile = choices.tileSize != 0 ? choices.tileSize : choices.editSize;
  data.durations = StripFrameDurations(frameCount);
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

}  // namespace

// No DocumentStep: export reads the document and makes no undo step.
void TForm1::Export1Click(MenuItem&) {
  ExportChoices1.frameCount = State.AnimCount;
  ExportChoices1.editSize = State.EditSize;
  if (!Svc.ExecuteExportDialog(ExportChoices1)) return;
  const ExportWhat what = WhatOf(ExportChoices1.what);
  ExportDialog1.DefaultExt = what == ExportWhat::Animation ? "gif" : "png";
  if (!ExportDialog1.Execute()) return;
  ExportSettings settings{ExportChoices1.scale, ExportChoices1.transparentBlack, {}};
  if (ExportChoices1.indexed) settings.indexed = State.ColTable;
  const std::string& path = ExportDialog1.FileName;
  const SheetData data = DataOf(ExportChoices1, path, State.AnimCount);
  if (what == ExportWhat::Sheet) {
    ExportPictureFile({&Image3.Picture, 1}, what, settings, path, data);
  } else {
    ExportPictureFile(StripFrames(Image4.Picture, State.AnimCount), what, settings, path, data);
  }
}

}  // namespace quorvel

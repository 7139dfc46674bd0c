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

}  // namespace

// No DocumentStep: export reads the document and makes no undo step.
void TForm1::Export1Click(MenuItem&) {
  ExportChoices1.frameCount = State.AnimCount;
  if (!Svc.ExecuteExportDialog(ExportChoices1)) return;
  const ExportWhat what = WhatOf(ExportChoices1.what);
  ExportDialog1.DefaultExt = what == ExportWhat::Animation ? "gif" : "png";
  if (!ExportDialog1.Execute()) return;
  ExportSettings settings{ExportChoices1.scale, ExportChoices1.transparentBlack, {}};
  if (ExportChoices1.indexed) settings.indexed = State.ColTable;
  if (what == ExportWhat::Sheet) {
    ExportPictureFile({&Image3.Picture, 1}, what, settings, ExportDialog1.FileName);
  } else {
    ExportPictureFile(StripFrames(Image4.Picture, State.AnimCount), what, settings,
                      ExportDialog1.FileName);
  }
}

}  // namespace quorvel

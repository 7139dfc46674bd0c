/*
 * Replays a journal's steps onto copies of its base sheet, names and palette while a History
 * watches them, so each replayed step becomes one undoable entry. EndAtBlankStart can then add one
 * more step that begins a document.
 */
#include "journal/recovery.h"

namespace quorvel {

std::unique_ptr<Recovery> BuildRecovery(const JournalContents& contents) {
  auto recovery = std::make_unique<Recovery>();
  recovery->sheet = contents.base;
  recovery->names = contents.baseNames;
  recovery->palette = contents.basePalette;
  recovery->strip = DecodeStrip(contents.strip);
  History& history = recovery->history;
  DocumentNames& names = recovery->names;
  history.Watch(recovery->sheet);
  ColourTable* palette = recovery->palette ? &*recovery->palette : nullptr;
  history.WatchPalette(palette);
  // RecoveredSteps decides how many of the listed steps are replayed, counted from the oldest.
  const std::size_t done = RecoveredSteps(contents);
  for (std::size_t i = 0; i < done; ++i) {
    const JournalStep& step = contents.steps.Items()[i];
    const StepPayload payload = *DecodeStepPayload(step.payload);
    history.Begin(names);
    // A restart goes to another document, as a New does.
    if (payload.document || step.kind == RecordKind::Restart) history.BeginDocument();
    ApplyStepPayload(payload, recovery->sheet, names, palette);
    history.End(names);
    // Names the step recorded for after itself are set once its entry has ended, so the next Begin
    // starts from them.
    if (step.names) names = *step.names;
  }
  return recovery;
}

void EndAtBlankStart(Recovery& recovery, int width, int height, const DocumentNames& names,
                     const ColourTable* palette) {
  recovery.history.Begin(recovery.names);
  recovery.history.BeginDocument();
  recovery.sheet.Resize(width, height);
  recovery.names = names;
  // The palette is replaced only when the journal kept one; a recovery without a palette stays
  // without one.
  if (recovery.palette && palette != nullptr) recovery.palette = *palette;
  recovery.history.End(recovery.names);
}

}  // namespace quorvel

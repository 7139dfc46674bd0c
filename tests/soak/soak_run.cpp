/*
 * Drives one soak run: an EventGenerator seeded by the caller draws events for a TForm1 that runs
 * on fake services and a file corpus. For each event the expected outcome is computed from the
 * form before the event is applied. CheckOutcome, a sheet-size rule, CheckInvariants and, now and
 * then, CheckUndoEverything then judge the result. Local flags record what the run knows of the
 * document (renamed or not, palette colours only or not, expected size) and choose which checks
 * apply. The first event that breaks any rule ends the run with a report.
 */
#include "soak_run.h"

#include <deque>
#include <sstream>

#include "event_generator.h"
#include "event_outcome.h"
#include "history_check.h"
#include "invariants.h"
#include "soak_pictures.h"

namespace quorvel::soak {

namespace {

// How many passed events the report lists before the failing one.
constexpr std::size_t kRecentEvents = 8;
// The whole sheet is scanned for colours off the palette after every event
// that may write outside the window, and besides every this many events.
constexpr long kWholeSheetEvery = 32;
// Undoing everything and redoing it again, every this many events and after the last.
constexpr long kUndoEverythingEvery = 2'500;
// Far above what a run holds, so that no step is dropped and undoing
// everything reaches the document the run started with.
constexpr std::size_t kHistoryLimit = std::size_t{1} << 30;

// Counts each event under its kind, and also under the kind with its mouse target, key code or
// menu item name. Flags such as double-click or error box are counted separately, so one event can
// add to several keys.
void Count(std::map<std::string, long>& tally, const SoakEvent& e, const Outcome& outcome) {
  const std::string kind = KindName(e);
  ++tally[kind];
  if (e.kind == EventKind::MouseDown)
    ++tally[kind + " " + (outcome.target.empty() ? "none" : outcome.target)];
  // Only key codes 0..255 get a key of their own.
  if (e.kind == EventKind::KeyDown && e.key >= 0 && e.key < 256)
    ++tally[kind + " " + std::to_string(e.key)];
  if (e.kind == EventKind::Menu) ++tally[kind + " " + e.item->Name];
  if (e.shift.Double) ++tally["double-click"];
  if (e.dialogCancels) ++tally["dialog cancelled"];
  if (e.clipboard && e.clipboard->fails) ++tally["clipboard fails"];
  if (outcome.errorBoxes) ++tally["error box"];
  if (outcome.tooBig) ++tally["too big"];
  if (outcome.undone) ++tally["undone"];
  if (outcome.redone) ++tally["redone"];
  if (!outcome.opened.empty()) ++tally["opened"];
  if (!outcome.saved.empty()) ++tally["saved"];
}

// A lastWholeScan below 0 leaves out the note about the last clean whole-sheet scan.
std::string Report(std::uint64_t seed, long index, long events, const std::string& event,
                   const std::vector<std::string>& broken, const std::deque<std::string>& recent,
                   long lastWholeScan) {
  std::ostringstream out;
  out << "soak seed " << seed << " broke at event #" << index << " of " << events << ": " << event
      << "\n";
  for (const std::string& line : broken) out << "  - " << line << "\n";
  if (lastWholeScan >= 0) {
    out << "  (the whole sheet last held only palette colours after event #" << lastWholeScan
        << ")\n";
  }
  out << "  events before it:\n";
  for (const std::string& line : recent) out << "    " << line << "\n";
  // The rerun line asks for index + 1 events, so the rerun ends on the failing event.
  out << "  rerun: QUORVEL_SOAK_SEED=" << seed << " QUORVEL_SOAK_EVENTS=" << index + 1
      << " soak_tests --gtest_filter='*Soak*/0'\n";
  return out.str();
}

}  // namespace

SoakResult RunSoak(std::uint64_t seed, long events) {
  SoakResult result;
  FileCorpus files;
  testing::FakeServices services;
  TForm1 form(services);
  form.FormCreate();
  form.DocumentHistory.SetLimit(kHistoryLimit);
  // Taken after FormCreate and before any event; undoing everything must bring the document back
  // to this.
  const DocumentState start = DocumentOf(form);
  bool renamed = false;  // a save dialog has named the document
  EventGenerator generator(seed, form, files);
  std::deque<std::string> recent;
  bool paletteOnly = true;  // no file with colours off the palette is open
  long lastWholeScan = -1;
  int sheetWidth = form.Image3.Picture.Width();  // only Open changes the sheet's size
  int sheetHeight = form.Image3.Picture.Height();

  for (long i = 0; i < events; ++i) {
    const SoakEvent event = generator.Next();
    // Computed before ApplyEvent, because the expectation is read from the form as it stands
    // before the event.
    const Outcome outcome = ExpectedOutcome(form, services, files, event);
    std::string line = "#" + std::to_string(i) + " " + Describe(event, files);
    if (!outcome.target.empty()) line += " -> " + outcome.target;

    const std::string titleBefore = form.Caption;
    const std::string saveNameBefore = form.SaveDialog1.FileName;
    ApplyEvent(form, services, event);
    // A save that changes the title or the save name leaves names that undo cannot restore, so
    // from then on CheckUndoEverything ignores names.
    const bool saves = event.item == &form.Save1 || event.item == &form.Saveas1;
    if (event.kind == EventKind::Menu && saves &&
        (form.Caption != titleBefore || form.SaveDialog1.FileName != saveNameBefore)) {
      renamed = true;
    }
    result.events = i + 1;
    Count(result.tally, event, outcome);

    std::vector<std::string> broken = CheckOutcome(form, services, files, outcome);
    if (!outcome.opened.empty()) {
      // The opened picture becomes the sheet, so its size and colours set what later checks
      // expect.
      const Surface& picture = *files.Picture(outcome.opened);
      paletteOnly = HoldsOnlyPaletteColours(picture);
      sheetWidth = picture.Width();
      sheetHeight = picture.Height();
    }
    if (outcome.undone || outcome.redone) {
      // The document is one checked by undoing everything: take it as it is.
      paletteOnly = HoldsOnlyPaletteColours(form.Image3.Picture);
      sheetWidth = form.Image3.Picture.Width();
      sheetHeight = form.Image3.Picture.Height();
    }
    // Any other event must leave the sheet at the size the run expects.
    if (form.Image3.Picture.Width() != sheetWidth || form.Image3.Picture.Height() != sheetHeight) {
      broken.push_back("the sheet is " + std::to_string(form.Image3.Picture.Width()) + "x" +
                       std::to_string(form.Image3.Picture.Height()) + " instead of " +
                       std::to_string(sheetWidth) + "x" + std::to_string(sheetHeight));
    }
    // The corpus keeps the saved sheet under that name.
    if (!outcome.saved.empty()) files.Saved(outcome.saved, form.Image3.Picture);
    SheetColours scope = SheetColours::Skip;
    // Once the sheet may hold off-palette colours, no colour scope applies. Otherwise the whole
    // sheet is scanned after events that may write anywhere, on every 32nd event and after the
    // last one; the window alone is scanned otherwise.
    if (paletteOnly) {
      const bool whole = outcome.anywhereOnSheet || i % kWholeSheetEvery == 0 || i + 1 == events;
      scope = whole ? SheetColours::Whole : SheetColours::Window;
    }
    for (std::string& rule : CheckInvariants(form, scope)) broken.push_back(std::move(rule));
    // Runs every 2,500 events and after the last; it leaves the form as it was, so the run goes on
    // from the same state.
    if ((i + 1) % kUndoEverythingEvery == 0 || i + 1 == events) {
      for (std::string& rule : CheckUndoEverything(form, start, !renamed)) {
        broken.push_back(std::move(rule));
      }
      ++result.tally["undo everything"];
    }
    if (!broken.empty()) {
      result.failure = Report(seed, i, events, line, broken, recent,
                              scope == SheetColours::Whole ? lastWholeScan : -1);
      return result;
    }
    // Recorded only after the event passed, so the report names the last clean whole scan.
    if (scope == SheetColours::Whole) lastWholeScan = i;

    recent.push_back(line);
    if (recent.size() > kRecentEvents) recent.pop_front();
    // Each event starts with empty service logs.
    services.messages.clear();
    services.dialogs.clear();
    services.answers.clear();
    services.dialogAnswers.clear();
    services.started.clear();
  }
  return result;
}

}  // namespace quorvel::soak

#include "journal/journal_reader.h"

#include <array>
#include <utility>

#include "journal/journal_output.h"
#include "journal/recording_observer.h"
#include "journal/step_payload.h"

namespace quorvel {

namespace {

class ContentsBuilder {
 public:
  explicit ContentsBuilder(JournalContents& contents) : c_(contents) {}

  // False where the record does not fit: the journal ends before it.
  bool Take(RecordKind kind, std::span<const unsigned char> payload) {
    if (FollowMove(c_.steps, kind)) return true;
    switch (kind) {
      case RecordKind::Document: return TakeDocument(payload);
      case RecordKind::Step:
      case RecordKind::Restart: return TakeStep(kind, payload);
      case RecordKind::DropOldest: return TakeDropOldest();
      case RecordKind::Names: return TakeNames(payload);
      default: return false;
    }
  }

 private:
  bool TakeDocument(std::span<const unsigned char> payload) {
    const std::optional<StepPayload> document = DecodeStepPayload(payload);
    if (!document || !document->whole || !document->names) return false;
    c_.steps.Clear();
    c_.base = Surface();
    c_.baseNames = {};
    ApplyStepPayload(*document, c_.base, c_.baseNames);
    c_.found = true;
    return true;
  }

  bool TakeStep(RecordKind kind, std::span<const unsigned char> payload) {
    const std::optional<StepPayload> step = DecodeStepPayload(payload);
    if (!c_.found || !step) return false;
    if (kind == RecordKind::Restart && !step->blank) return false;
    int width = c_.base.Width();
    int height = c_.base.Height();
    if (c_.steps.Done() > 0) {
      width = c_.steps.Items()[c_.steps.Done() - 1].width;
      height = c_.steps.Items()[c_.steps.Done() - 1].height;
    }
    if (!FitsSheet(*step, width, height)) return false;
    if (step->whole) {
      width = step->width;
      height = step->height;
    }
    c_.steps.Add(JournalStep{kind, payload, width, height, std::nullopt});
    return true;
  }

  bool TakeDropOldest() {
    std::optional<JournalStep> oldest = c_.steps.DropOldest();
    if (!oldest) return true;
    ApplyStepPayload(*DecodeStepPayload(oldest->payload), c_.base, c_.baseNames);
    if (oldest->names) c_.baseNames = *oldest->names;
    return true;
  }

  bool TakeNames(std::span<const unsigned char> payload) {
    const std::optional<StepPayload> names = DecodeStepPayload(payload);
    if (!c_.found || !names || !names->names || names->whole || !names->rectangles.empty()) {
      return false;
    }
    if (c_.steps.Done() == 0) {
      c_.baseNames = *names->names;
    } else {
      c_.steps.Items()[c_.steps.Done() - 1].names = names->names;
    }
    return true;
  }

  JournalContents& c_;
};

}  // namespace

JournalContents ReadJournal(std::span<const unsigned char> bytes) {
  JournalContents contents;
  ContentsBuilder builder(contents);
  RecordCursor cursor(bytes);
  while (const std::optional<RecordCursor::Record> record = cursor.Next()) {
    if (!builder.Take(record->kind, record->payload)) break;
  }
  return contents;
}

std::unique_ptr<Recovery> BuildRecovery(const JournalContents& contents, int startWidth,
                                        int startHeight, const DocumentNames& startNames,
                                        const RecordSink& sink) {
  auto recovery = std::make_unique<Recovery>();
  recovery->sheet = contents.base;
  History& history = recovery->history;
  DocumentNames names = contents.baseNames;
  RecordingObserver counter(
      [&](RecordKind kind, Bytes payload) {
        if (sink) sink(kind, std::move(payload));
      },
      [&] { return names; });
  history.Observe(&counter);
  history.Watch(recovery->sheet);
  const std::size_t done = RecoveredSteps(contents);
  for (std::size_t i = 0; i < done; ++i) {
    const JournalStep& step = contents.steps.Items()[i];
    const StepPayload payload = *DecodeStepPayload(step.payload);
    history.Begin(names);
    // A restart goes to another document, as a New does.
    if (payload.document || step.kind == RecordKind::Restart) history.BeginDocument();
    ApplyStepPayload(payload, recovery->sheet, names);
    history.End(names);
    if (step.names) {
      names = *step.names;
      counter.NamesChanged(names);
    }
  }
  history.Begin(names);
  history.BeginDocument();
  recovery->sheet.Resize(startWidth, startHeight);
  names = startNames;
  counter.NextIsRestart();
  history.End(names);
  history.Observe(nullptr);
  recovery->steps = counter.Steps().Done();
  return recovery;
}

}  // namespace quorvel

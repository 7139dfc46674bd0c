/*
 * Replays a journal's records into a JournalContents. ReadJournal pulls records from a
 * RecordCursor and hands each one to ContentsBuilder. At the first record the builder refuses, the
 * cursor is told with RefuseLast and reading stops, so the cursor's end and offset mark where the
 * whole contents end. Payload spans in the result point into the bytes passed in, so those bytes
 * must outlive the contents. ReadJournalFile loads a file for this. RecoveredSteps and HoldsWork
 * interpret the result, and both discount a trailing Restart.
 */
#include "journal/journal_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "journal/strip_record.h"

namespace quorvel {

namespace {

class ContentsBuilder {
 public:
  // Only a reference is kept; the contents must outlive the builder.
  explicit ContentsBuilder(JournalContents& contents) : c_(contents) {}

  // False where the record does not fit: the journal ends before it.
  bool Take(RecordKind kind, std::span<const unsigned char> payload) {
    // Moves along the steps are tried first; any kind neither FollowMove nor the switch knows is
    // refused.
    if (FollowMove(c_.steps, kind)) return true;
    switch (kind) {
      case RecordKind::Document: return TakeDocument(payload);
      case RecordKind::Step:
      case RecordKind::Restart: return TakeStep(kind, payload);
      case RecordKind::DropOldest: return TakeDropOldest();
      case RecordKind::Names: return TakeNames(payload);
      case RecordKind::Strip: return TakeStrip(payload);
      default: return false;
    }
  }

 private:
  bool TakeDocument(std::span<const unsigned char> payload) {
    const std::optional<StepPayload> document = DecodeStepPayload(payload);
    // A document must be whole and carry names.
    if (!document || !document->whole || !document->names) return false;
    // A later Document starts over: steps are cleared and the base is rebuilt from an empty
    // surface.
    c_.steps.Clear();
    c_.base = Surface();
    c_.baseNames = {};
    c_.basePalette = document->palette;
    ApplyStepPayload(*document, c_.base, c_.baseNames);
    c_.found = true;
    return true;
  }

  bool TakeStep(RecordKind kind, std::span<const unsigned char> payload) {
    const std::optional<StepPayload> step = DecodeStepPayload(payload);
    // Steps before any document are refused.
    if (!c_.found || !step) return false;
    if (kind == RecordKind::Restart && !step->blank) return false;
    // The size a step must fit is the base's until a step is done, then the size recorded by the
    // last done step.
    int width = c_.base.Width();
    int height = c_.base.Height();
    if (c_.steps.Done() > 0) {
      width = c_.steps.Items()[c_.steps.Done() - 1].width;
      height = c_.steps.Items()[c_.steps.Done() - 1].height;
    }
    if (!FitsSheet(*step, width, height)) return false;
    // Only a whole step changes the recorded sheet size.
    if (step->whole) {
      width = step->width;
      height = step->height;
    }
    c_.steps.Add(JournalStep{kind, payload, width, height, std::nullopt});
    return true;
  }

  bool TakeDropOldest() {
    std::optional<JournalStep> oldest = c_.steps.DropOldest();
    // Dropping from an empty list is accepted as a no-op.
    if (!oldest) return true;
    // The dereference holds because TakeStep only adds steps whose payload decoded. The oldest
    // step is folded into the base: its pixels, palette and names.
    const StepPayload payload = *DecodeStepPayload(oldest->payload);
    ApplyStepPayload(payload, c_.base, c_.baseNames);
    if (payload.palette) c_.basePalette = payload.palette;
    if (oldest->names) c_.baseNames = *oldest->names;
    return true;
  }

  bool TakeNames(std::span<const unsigned char> payload) {
    const std::optional<StepPayload> names = DecodeStepPayload(payload);
    // A Names record carries names only: no whole sheet and no rectangles.
    if (!c_.found || !names || !names->names || names->whole || !names->rectangles.empty()) {
      return false;
    }
    // With no step done, the names go to the base; otherwise they go to the last done step.
    if (c_.steps.Done() == 0) {
      c_.baseNames = *names->names;
    } else {
      c_.steps.Items()[c_.steps.Done() - 1].names = names->names;
    }
    return true;
  }

  bool TakeStrip(std::span<const unsigned char> payload) {
    if (!DecodeStrip(payload)) return false;
    // The last valid Strip replaces any earlier one.
    c_.strip = payload;
    return true;
  }

  JournalContents& c_;
};

[[noreturn]] void Fail(int error, const std::string& path) {
  throw std::system_error(error, std::generic_category(), path);
}

}  // namespace

JournalContents ReadJournal(std::span<const unsigned char> bytes) {
  JournalContents contents;
  ContentsBuilder builder(contents);
  RecordCursor cursor(bytes);
  while (const std::optional<RecordCursor::Record> record = cursor.Next()) {
    if (!builder.Take(record->kind, record->payload)) {
      // Nothing after a refused record is read, even if later records are whole.
      cursor.RefuseLast();
      break;
    }
  }
  contents.end = cursor.End();
  contents.endOffset = cursor.Offset();
  return contents;
}

Bytes ReadJournalFile(const std::string& path) {
  // O_NOFOLLOW makes a symbolic link fail to open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) Fail(errno, path);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    Fail(error, path);
  }
  Bytes bytes;
  int error = 0;
  try {
    // A huge size can make resize throw std::bad_alloc; the descriptor is closed before it is
    // rethrown.
    bytes.resize(static_cast<std::size_t>(info.st_size));
  } catch (...) {
    close(fd);
    throw;
  }
  std::size_t at = 0;
  while (error == 0 && at < bytes.size()) {
    // Reads at explicit offsets until the size fstat gave is filled.
    const ssize_t got = pread(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
    } else if (got == 0) {
      error = EIO;  // the file ended before the size it had
    } else {
      at += static_cast<std::size_t>(got);
    }
  }
  close(fd);
  if (error != 0) Fail(error, path);
  return bytes;
}

std::size_t RecoveredSteps(const JournalContents& contents) {
  const auto& steps = contents.steps.Items();
  std::size_t done = contents.steps.Done();
  while (done > 0 && done == steps.size() && steps[done - 1].kind == RecordKind::Restart) --done;
  return done;
}

bool HoldsWork(const JournalContents& contents) {
  if (!contents.found) return false;
  // The copy leaves `contents` untouched while trailing restarts are taken off.
  StepList<JournalStep> steps = contents.steps;
  while (steps.Done() > 0 && steps.Done() == steps.Items().size() &&
         steps.Items().back().kind == RecordKind::Restart) {
    // Undo then DropNewest removes the restart, so IsClean judges the list without it.
    steps.Undo();
    steps.DropNewest();
  }
  return !steps.IsClean();
}

}  // namespace quorvel

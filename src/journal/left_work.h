#pragma once

// Work left by editors that ended without saving: each journal in the
// folder that no running editor holds, read, judged and summed up for the
// user to restore or discard. Files only, on any thread.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "journal/held_journal.h"
#include "journal/journal_reader.h"

namespace quorvel {

// A line for standard error about a journal that could not be read whole.
using Report = std::function<void(const std::string&)>;

// A journal's bytes and what they hold (which points into them).
struct LeftRead {
  Bytes bytes;
  JournalContents contents;
};

// Reads the journal `held` holds, as the start of an editor does, once:
// - one that holds nothing is removed;
// - one that cannot be read at all (not a journal, an older format, a read
//   error, too big for memory) is set aside as `<name>.unreadable` and told;
// - one damaged partway is told, set aside as `<name>.damaged`, and what is
//   whole before the damage is written back under its name (when `mend`);
// - a write cut short at its end is cut off without a word.
// Null unless it holds work. With `mend` false nothing is changed on disk.
std::unique_ptr<LeftRead> ReadLeftJournal(HeldJournal& held, const Report& report, bool mend);

// A piece of left work as the user is shown it.
struct LeftWork {
  std::string path;  // of its journal
  std::time_t changed = 0;
  DocumentNames names;  // of the document as it was left
  Surface picture;      // the sheet as it was left, sampled down to kLeftPictureSide at most
  std::size_t steps = 0;  // undo steps it holds
};
inline constexpr int kLeftPictureSide = 96;

LeftWork SumUp(const LeftRead& read, const std::string& path, std::time_t changed);

// A piece of left work in words: when it last changed (local time, to the
// minute), the document's file name ("untitled" without one), its steps.
struct LeftWorkText {
  std::string changed;
  std::string name;
  std::string steps;
};
LeftWorkText Describe(const LeftWork& work);

// Every piece of left work in `folder` no running editor holds, newest first.
std::vector<LeftWork> ListLeftWork(const std::string& folder, const Report& report, bool mend);

}  // namespace quorvel

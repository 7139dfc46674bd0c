// The journal of unsaved work: what it adds to a pen-move event, its whole
// work for a 320 x 320 Paste step (without the wait for the disk's flush),
// and the start-up with a 64 MiB journal to take over.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "figures.h"
#include "journal/journal.h"
#include "journal/journal_output.h"
#include "journal/recording_observer.h"
#include "journal/step_payload.h"
#include "pen_drag.h"

namespace quorvel::bench {

namespace {

namespace fs = std::filesystem;

// A state folder of the benchmark's own, removed at the end.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& name = "state")
      : path(fs::temp_directory_path() /
             ("quorvel-bench-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
  std::string Journals() const { return (path / "quorvel").string(); }
  fs::path path;
};

std::unique_ptr<Journal> KeepJournal(TForm1& form, const std::string& folder) {
  return form.StartJournal(folder, [](const std::string&) {});
}

// Pen moves along the zoom view's top row, the mouse-up that ends each
// stroke of 32 moves timed with them, so that the step it makes counts.
void PenStroke(benchmark::State& state, bool journal) {
  const ScratchFolder folder;
  PenDrag drag(true);
  std::unique_ptr<Journal> kept;
  if (journal) kept = KeepJournal(drag.editor.form, folder.Journals());
  TimeOnly(
      state,
      [&] {
        drag.Move();
        drag.NextStroke();
      },
      [] {});
  drag.editor.form.FinishJournal();
}

void PenMoveStroke(benchmark::State& state) { PenStroke(state, false); }
BENCHMARK(PenMoveStroke)->UseManualTime();

void PenMoveStrokeJournal(benchmark::State& state) { PenStroke(state, true); }
BENCHMARK(PenMoveStrokeJournal)->UseManualTime();

// A finished step that replaced every tile of a random 320 x 320 sheet.
struct PasteStep {
  PasteStep() {
    const BenchEditor editor;
    sheet = editor.form.Image3.Picture;
    step.emplace(&bytes);
    for (int ty = 0; ty < sheet.TileRows(); ++ty) {
      for (int tx = 0; tx < sheet.TileColumns(); ++tx) step->SaveTile(sheet, tx, ty);
    }
    FillRandom(sheet, editor.form.State.ColTable, 9);
    Require(step->Finish(sheet) && step->Regions().size() == 100, "the paste step's tiles");
  }
  std::size_t bytes = 0;
  Surface sheet;
  std::optional<Step> step;
};

// Steps appended to a file of their own that starts again every 64 steps,
// so that each step's bytes go into pages the file has not had before, as
// they do in a journal that grows.
template <typename Output>
class FreshFile {
 public:
  explicit FreshFile(const ScratchFolder& folder) : path_(folder.Journals() + "/bench.journal") {
    fs::create_directories(folder.Journals());
    Start();
  }
  Output& Out() { return *out_; }
  void Next() {
    if (++steps_ == 64) Start();
  }

 private:
  void Start() {
    out_.reset();
    fs::remove(path_);
    out_.emplace(path_);
    steps_ = 0;
  }
  std::string path_;
  std::optional<Output> out_;
  int steps_ = 0;
};

// The record made from the sheet, its checksum and its write into the file,
// as the editor's thread and the writer's thread do them.
void JournalPaste320(benchmark::State& state) {
  const ScratchFolder folder;
  const PasteStep paste;
  FreshFile<JournalOutput> file(folder);
  RecordingObserver recorder(
      [&](RecordKind kind, Bytes payload) { file.Out().Write(kind, payload); },
      [] {
        return DocumentNames{"*.bmp", "Quorvel"};
      });
  TimeOnly(
      state, [&] { recorder.Committed(paste.sheet, *paste.step); }, [&] { file.Next(); });
}
BENCHMARK(JournalPaste320)->UseManualTime();

// What the system alone takes for the same step: one write of as many bytes
// as its record into the same kind of file, with nothing made or summed.
struct PlainFile {
  explicit PlainFile(const std::string& path)
      : fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_APPEND, 0600)) {
    Require(fd >= 0, "the plain file");
  }
  ~PlainFile() { close(fd); }
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  int fd;
};

void WriteFloorPaste320(benchmark::State& state) {
  const ScratchFolder folder;
  const PasteStep paste;
  const std::vector<unsigned char> record(kRecordHeaderSize +
                                          EncodeStepResult(paste.sheet, *paste.step).size());
  FreshFile<PlainFile> file(folder);
  TimeOnly(
      state,
      [&] {
        Require(write(file.Out().fd, record.data(), record.size()) ==
                    static_cast<ssize_t>(record.size()),
                "the plain write");
      },
      [&] { file.Next(); });
}
BENCHMARK(WriteFloorPaste320)->UseManualTime();

// A journal of about 64 MiB left by an editor that ended unsaved: paste
// steps of random sheets.
void WriteLeftJournal(const std::string& folder) {
  fs::create_directories(folder);
  const PasteStep paste;
  JournalOutput out(folder + "/left.journal");
  RecordingObserver recorder([&](RecordKind kind, Bytes payload) { out.Write(kind, payload); },
                             [] {
                               return DocumentNames{"/pictures/left.bmp", "Quorvel - left.bmp"};
                             });
  recorder.Restarted(paste.sheet, nullptr);
  while (out.Size() < (std::uint64_t{64} << 20)) recorder.Committed(paste.sheet, *paste.step);
  out.Sync();
}

// From nothing to an editor ready for input: the window's components, the
// start-up, and the journal, which takes over whatever the folder holds.
// The journal taken over is read on the writer's thread; the first Ctrl+Z
// waits for it.
void Startup(benchmark::State& state, bool leftJournal) {
  const ScratchFolder folder;
  const ScratchFolder left("left");
  if (leftJournal) WriteLeftJournal(left.Journals());
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder.Journals());
    if (leftJournal) {
      fs::create_directories(folder.Journals());
      // A second name for the same file: nothing is copied, so no writing
      // back of a fresh copy runs while the start is timed.
      fs::create_hard_link(left.Journals() + "/left.journal", folder.Journals() + "/left.journal");
      std::ofstream(folder.Journals() + "/left.lock").flush();
    }
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    auto editor = std::make_unique<BenchEditor>();
    std::unique_ptr<Journal> journal = KeepJournal(editor->form, folder.Journals());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    Require(journal->NewestWaiting() == leftJournal, "the journal taken over");
    editor->form.FinishJournal();
    journal.reset();
    editor.reset();
    state.ResumeTiming();
  }
}

void StartupNoJournal(benchmark::State& state) { Startup(state, false); }
BENCHMARK(StartupNoJournal)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartupJournal64(benchmark::State& state) { Startup(state, true); }
BENCHMARK(StartupJournal64)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kFigures =
    AddFigures(Section::kJournal, {
                                      {"PenMoveStrokeJournal", "PenMoveStroke", 1.2},
                                      {"JournalPaste320", "WriteFloorPaste320", 1.5},
                                      {"StartupJournal64", "StartupNoJournal", 1.5},
                                  });

}  // namespace

}  // namespace quorvel::bench

#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "fake_services.h"

namespace quorvel::testing {

// A click with the left button on zoom cell (x, y): the pen's step.
inline void PenClick(TForm1& form, int x, int y) {
  ShiftState held;
  held.Left = true;
  form.MouseDown(MouseButton::Left, held, 8 + 8 * x + 4, 8 + 8 * y + 4);
  form.MouseUp(MouseButton::Left, {}, 8 + 8 * x + 4, 8 + 8 * y + 4);
}

// A started editor with fake services and a journal in `folder`; the lines
// it sends to standard error are kept.
struct JournalEditor {
  explicit JournalEditor(const std::string& folder) {
    form.FormCreate();
    journal = form.StartJournal(folder, [this](const std::string& line) {
      const std::lock_guard lock(logMutex);
      log.push_back(line);
    });
  }
  ~JournalEditor() { form.FinishJournal(); }
  JournalEditor(const JournalEditor&) = delete;
  JournalEditor& operator=(const JournalEditor&) = delete;

  void Pen(int x, int y) { PenClick(form, x, y); }
  std::vector<std::string> Log() {
    const std::lock_guard lock(logMutex);
    return log;
  }

  FakeServices svc;
  TForm1 form{svc};
  std::unique_ptr<Journal> journal;
  std::mutex logMutex;
  std::vector<std::string> log;
};

// The files in a folder by name, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quorvel::testing

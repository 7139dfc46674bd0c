#pragma once

#include <functional>
#include <string>

namespace quorvel {

class Services;

enum class DialogKind { Open, Save };

// An open or save dialog. FileName is what the dialog shows at start and,
// after a confirmed Execute, the full path of the chosen file.
class FileDialog {
 public:
  FileDialog(std::string name, DialogKind kind, Services& services)
      : Name(std::move(name)), Kind(kind), services_(services) {}

  std::string Name;
  DialogKind Kind;
  std::string Title;
  std::string Filter;  // "description|pattern"
  std::string DefaultExt;  // added when the typed name has no extension
  std::string FileName;
  bool HideReadOnly = false;
  bool FileMustExist = false;
  bool OverwritePrompt = false;

  bool Execute();

 private:
  Services& services_;
};

// A periodic timer that ticks on the window's thread while Enabled.
class Timer {
 public:
  explicit Timer(std::string name) : Name(std::move(name)) {}
  std::string Name;
  bool Enabled = false;
  int Interval = 1000;  // milliseconds
  std::function<void()> OnTimer;
};

}  // namespace quorvel

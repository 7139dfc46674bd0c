#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_durations.h"
#include "core/surface.h"
#include "platform/export_choices.h"
#include "platform/help.h"
#include "platform/recovery_rows.h"

namespace quorvel {

class FileDialog;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Error };
enum class MessageResult { Ok, Yes, No, Cancel };

struct TextSize {
  int Width = 0;
  int Height = 0;
};

// The editor's narrow door to the outside world. The real program implements
// it with the window system; tests use a scripted fake. Operations that fail
// throw std::runtime_error with a text for the error box, except where noted.
class Services {
 public:
  virtual ~Services() = default;

  virtual MessageResult ShowMessage(const std::string& text, const std::string& caption,
                                    MessageButtons buttons, MessageIcon icon) = 0;
  // Runs the dialog; on confirmation stores the chosen full path in its FileName.
  virtual bool ExecuteDialog(FileDialog& dialog) = 0;
  // Runs the export dialog showing `choices`; on confirmation stores the
  // user's choices in it.
  virtual bool ExecuteExportDialog(ExportChoices& choices) = 0;
  // Runs the frame timing dialog showing `durations`; on confirmation stores
  // the user's times in it.
  virtual bool ExecuteFrameTimingDialog(FrameDurations& durations) = 0;
  // Lists the unsaved work left by editors (newest first) with Restore,
  // Discard and Close; returns the user's choice.
  virtual RecoveryChoice ExecuteRecoveryDialog(const std::vector<RecoveryRow>& rows) = 0;

  // Runs `call` on the window's thread as an event of its own, after the
  // one being handled. The only call that may come from another thread.
  virtual void RunOnWindowThread(std::function<void()> call) = 0;

  virtual bool ClipboardHasPicture() = 0;
  // The clipboard's picture, or nullopt when it is wider or taller than
  // maxSide: a picture file's header tells that before its pixels are read.
  virtual std::optional<Surface> ClipboardPicture(int maxSide) = 0;
  virtual void SetClipboardPicture(const Surface& picture) = 0;

  // Starts a program by its path, without a shell or arguments, and does not
  // wait. Never throws: a program that cannot be started is ignored.
  virtual void StartProgram(const std::string& path) = 0;
  virtual std::string ExecutablePath() = 0;

  // The display's colour depth as the text the system reports; nullopt when
  // there is no such value.
  virtual std::optional<std::string> DisplayDepthText() = 0;
  // Makes a changed pointer cursor show at once under a resting pointer.
  virtual void RefreshCursor() = 0;
  virtual TextSize MeasureText(const std::string& text) = 0;

  // Shows the list of every action in a window of its own, beside the editor
  // (not modal); a second call brings that window up with the new lists.
  virtual void ShowKeysAndMouse(const std::vector<HelpSection>& sections) = 0;
  // The About box; returns when it is closed. The window system adds its own
  // library to `about`'s.
  virtual void ShowAbout(const AboutInfo& about) = 0;
};

}  // namespace quorvel

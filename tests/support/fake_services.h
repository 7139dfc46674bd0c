#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/services.h"

namespace quorvel::testing {

// Services for tests: scripted answers, recorded requests, an in-memory clipboard.
class FakeServices : public Services {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageButtons buttons;
    MessageIcon icon;
  };
  struct Dialog {
    DialogKind kind;
    std::string title;
    std::string fileNameShown;  // the file name when the dialog opened
  };

  // Answers for the next Yes/No and Yes/No/Cancel boxes; when none is
  // queued the answer is No.
  std::deque<MessageResult> answers;
  // Answers for the next dialogs: a path confirms, nullopt cancels; none queued cancels.
  std::deque<std::optional<std::string>> dialogAnswers;
  // Answers for the next export dialogs: choices confirm (their frameCount
  // editSize and frameMilliseconds are not the user's to change), nullopt
  // cancels; none queued cancels.
  std::deque<std::optional<ExportChoices>> exportAnswers;
  // Answers for the next frame timing dialogs, in the same way.
  std::deque<std::optional<FrameDurations>> timingAnswers;
  // Answers for the next recovery dialogs; none queued closes it.
  std::deque<RecoveryChoice> recoveryAnswers;
  std::optional<Surface> clipboard;
  bool clipboardFails = false;
  std::optional<std::string> depthText = "32";
  std::string executablePath = "/opt/quorvel/bin/quorvel";

  std::vector<Message> messages;
  std::vector<Dialog> dialogs;
  std::vector<ExportChoices> exportDialogs;  // the choices each export dialog opened with
  std::vector<FrameDurations> timingDialogs;  // the times each timing dialog opened with
  std::vector<std::vector<RecoveryRow>> recoveryDialogs;  // the rows each recovery dialog showed
  std::vector<std::string> started;
  int cursorRefreshes = 0;
  // The last lists and About box shown, and how often each was shown.
  std::vector<HelpSection> help;
  int helpShown = 0;
  AboutInfo about;
  int aboutShown = 0;

  MessageResult ShowMessage(const std::string& text, const std::string& caption,
                            MessageButtons buttons, MessageIcon icon) override;
  bool ExecuteDialog(FileDialog& dialog) override;
  bool ExecuteExportDialog(ExportChoices& choices) override;
  bool ExecuteFrameTimingDialog(FrameDurations& durations) override;
  RecoveryChoice ExecuteRecoveryDialog(const std::vector<RecoveryRow>& rows) override;
  // Keeps the call for RunPosted, whatever thread it comes from.
  void RunOnWindowThread(std::function<void()> call) override;
  // Runs the calls made to run on the window's thread so far, as the
  // window's event loop would; returns how many ran.
  int RunPosted();
  bool ClipboardHasPicture() override { return clipboard.has_value(); }
  std::optional<Surface> ClipboardPicture(int maxSide) override;
  void SetClipboardPicture(const Surface& picture) override { clipboard = picture; }
  void StartProgram(const std::string& path) override { started.push_back(path); }
  std::string ExecutablePath() override { return executablePath; }
  std::optional<std::string> DisplayDepthText() override { return depthText; }
  void RefreshCursor() override { ++cursorRefreshes; }
  TextSize MeasureText(const std::string& text) override {
    return {6 * static_cast<int>(text.size()), 13};
  }
  void ShowKeysAndMouse(const std::vector<HelpSection>& sections) override {
    help = sections;
    ++helpShown;
  }
  void ShowAbout(const AboutInfo& shown) override {
    about = shown;
    ++aboutShown;
  }

 private:
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace quorvel::testing

#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/services.h"

namespace quorvel::qt {

class FormCanvas;

// The editor's services on the real window system.
class QtServices : public Services {
 public:
  // The window that owns dialogs and message boxes, and whose cursor refreshes.
  void SetWindow(QWidget* window, FormCanvas* canvas);

  MessageResult ShowMessage(const std::string& text, const std::string& caption,
                            MessageButtons buttons, MessageIcon icon) override;
  bool ExecuteDialog(FileDialog& dialog) override;
  bool ExecuteExportDialog(ExportChoices& choices) override;
  bool ExecuteFrameTimingDialog(FrameDurations& durations) override;
  RecoveryChoice ExecuteRecoveryDialog(const std::vector<RecoveryRow>& rows) override;
  void RunOnWindowThread(std::function<void()> call) override;
  bool ClipboardHasPicture() override;
  std::optional<Surface> ClipboardPicture(int maxSide) override;
  void SetClipboardPicture(const Surface& picture) override;
  void StartProgram(const std::string& path) override;
  std::string ExecutablePath() override;
  std::optional<std::string> DisplayDepthText() override;
  void RefreshCursor() override;
  TextSize MeasureText(const std::string& text) override;
  void ShowKeysAndMouse(const std::vector<HelpSection>& sections) override;
  void ShowAbout(const AboutInfo& about) override;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> help_;  // the Keys and mouse window, once it has been opened
  FormCanvas* canvas_ = nullptr;
};

}  // namespace quorvel::qt

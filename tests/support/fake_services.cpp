#include "fake_services.h"

#include <stdexcept>

namespace quorvel::testing {

MessageResult FakeServices::ShowMessage(const std::string& text, const std::string& caption,
                                        MessageButtons buttons, MessageIcon icon) {
  messages.push_back({text, caption, buttons, icon});
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  if (answers.empty()) return MessageResult::No;
  const MessageResult answer = answers.front();
  answers.pop_front();
  return answer;
}

bool FakeServices::ExecuteDialog(FileDialog& dialog) {
  dialogs.push_back({dialog.Kind, dialog.Title, dialog.FileName});
  if (dialogAnswers.empty()) return false;
  const std::optional<std::string> answer = dialogAnswers.front();
  dialogAnswers.pop_front();
  if (!answer) return false;
  dialog.FileName = *answer;
  return true;
}

bool FakeServices::ExecuteExportDialog(ExportChoices& choices) {
  exportDialogs.push_back(choices);
  if (exportAnswers.empty()) return false;
  const std::optional<ExportChoices> answer = exportAnswers.front();
  exportAnswers.pop_front();
  if (!answer) return false;
  const ExportChoices shown = choices;
  choices = *answer;
  choices.frameCount = shown.frameCount;
  choices.editSize = shown.editSize;
  return true;
}

std::optional<Surface> FakeServices::ClipboardPicture(int maxSide) {
  if (clipboardFails || !clipboard) throw std::runtime_error("Cannot read the clipboard");
  if (clipboard->Width() > maxSide || clipboard->Height() > maxSide) return std::nullopt;
  return *clipboard;
}

}  // namespace quorvel::testing

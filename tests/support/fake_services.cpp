/*
 * Plays the user's side of every message box and dialog for tests: each call first records what
 * was shown, then takes the front of the matching answer queue, so answers are used in the order
 * the editor asks. Calls meant for the window's thread are queued under a mutex and run only when
 * the test calls RunPosted. Clipboard reads come from the in-memory picture.
 */
#include "fake_services.h"

#include <stdexcept>

namespace quorvel::testing {

MessageResult FakeServices::ShowMessage(const std::string& text, const std::string& caption,
                                        MessageButtons buttons, MessageIcon icon) {
  messages.push_back({text, caption, buttons, icon});
  // An Ok-only box takes no queued answer, so the queue stays lined up with the Yes/No boxes that
  // come later.
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  if (answers.empty()) return MessageResult::No;
  const MessageResult answer = answers.front();
  answers.pop_front();
  return answer;
}

namespace {

// The next queued answer of a dialog: a value confirms and is stored in
// `into`, nullopt or an empty queue cancels.
template <typename T>
bool TakeAnswer(std::deque<std::optional<T>>& answers, T& into) {
  if (answers.empty()) return false;
  const std::optional<T> answer = answers.front();
  answers.pop_front();
  // A queued nullopt leaves `into` as it was and counts as a cancel.
  if (answer) into = *answer;
  return answer.has_value();
}

}  // namespace

bool FakeServices::ExecuteDialog(FileDialog& dialog) {
  dialogs.push_back({dialog.Kind, dialog.Title, dialog.FileName});
  return TakeAnswer(dialogAnswers, dialog.FileName);
}

bool FakeServices::ExecuteExportDialog(ExportChoices& choices) {
  exportDialogs.push_back(choices);
  const ExportChoices shown = choices;
  if (!TakeAnswer(exportAnswers, choices)) return false;
  // Restores the fields the user may not change from the choices the dialog opened with; a queued
  // frameCount of 1 against a shown 5 still returns 5.
  choices.frameCount = shown.frameCount;
  choices.editSize = shown.editSize;
  choices.frameMilliseconds = shown.frameMilliseconds;
  return true;
}

bool FakeServices::ExecuteFrameTimingDialog(FrameDurations& durations) {
  timingDialogs.push_back(durations);
  return TakeAnswer(timingAnswers, durations);
}

RecoveryChoice FakeServices::ExecuteRecoveryDialog(const std::vector<RecoveryRow>& rows) {
  recoveryDialogs.push_back(rows);
  // With nothing queued the dialog closes with a default-constructed choice.
  if (recoveryAnswers.empty()) return {};
  const RecoveryChoice answer = recoveryAnswers.front();
  recoveryAnswers.pop_front();
  return answer;
}

void FakeServices::RunOnWindowThread(std::function<void()> call) {
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(call));
}

int FakeServices::RunPosted() {
  std::vector<std::function<void()>> calls;
  {
    const std::lock_guard lock(postedMutex_);
    // The queue is swapped out before any call runs, so a call that posts another neither
    // deadlocks on the mutex nor runs it now; the new one waits for the next RunPosted.
    calls.swap(posted_);
  }
  for (const auto& call : calls) call();
  return static_cast<int>(calls.size());
}

std::optional<Surface> FakeServices::ClipboardPicture(int maxSide) {
  if (clipboardFails || !clipboard) throw std::runtime_error("Cannot read the clipboard");
  // Too large on either side returns nullopt rather than throwing: 300 x 10 with maxSide 256 is
  // refused.
  if (clipboard->Width() > maxSide || clipboard->Height() > maxSide) return std::nullopt;
  return *clipboard;
}

}  // namespace quorvel::testing

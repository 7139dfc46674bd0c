#include "history_check.h"

namespace quorvel::soak {

namespace {

void Compare(std::vector<std::string>& out, const TForm1& form, const DocumentState& expected,
             bool namesKept, const std::string& when) {
  const Surface& sheet = form.Image3.Picture;
  if (!(sheet == expected.sheet)) {
    out.push_back(when + " the sheet (" + std::to_string(sheet.Width()) + "x" +
                  std::to_string(sheet.Height()) + ") differs from the one expected (" +
                  std::to_string(expected.sheet.Width()) + "x" +
                  std::to_string(expected.sheet.Height()) + ")");
  }
  if (!namesKept) return;
  if (form.Caption != expected.caption) {
    out.push_back(when + " the title is \"" + form.Caption + "\", not \"" + expected.caption +
                  "\"");
  }
  if (form.SaveDialog1.FileName != expected.saveName) {
    out.push_back(when + " the save name is \"" + form.SaveDialog1.FileName + "\", not \"" +
                  expected.saveName + "\"");
  }
}

// Clicks the item while it is enabled, at most `most` times.
long ClickWhileEnabled(TForm1& form, MenuItem& item, long most) {
  long clicks = 0;
  while (item.Enabled && clicks < most) {
    form.Click(item);
    ++clicks;
  }
  return clicks;
}

}  // namespace

DocumentState DocumentOf(const TForm1& form) {
  return {form.Image3.Picture, form.Caption, form.SaveDialog1.FileName};
}

std::vector<std::string> CheckUndoEverything(TForm1& form, const DocumentState& start,
                                             bool namesKept) {
  // More steps than any run makes: a history that never runs out is a failure too.
  constexpr long kMostSteps = 10'000'000;
  std::vector<std::string> out;
  const DocumentState latest = DocumentOf(form);
  // A stroke still held takes the place of the steps to redo once it ends,
  // which the first undo makes it do: end it first.
  form.DocumentHistory.Close();
  const bool couldRedo = form.Redo1.Enabled;
  const int orgX = form.State.OrgX;
  const int orgY = form.State.OrgY;
  const long undone = ClickWhileEnabled(form, form.Undo1, kMostSteps);
  Compare(out, form, start, namesKept, "after undoing all " + std::to_string(undone) + " steps");
  const long redone = ClickWhileEnabled(form, form.Redo1, undone);
  Compare(out, form, latest, namesKept, "after redoing " + std::to_string(redone) + " steps");
  if (redone != undone) {
    out.push_back(std::to_string(undone) + " steps undone but " + std::to_string(redone) +
                  " redone");
  }
  if (form.Redo1.Enabled != couldRedo) out.push_back("the steps to redo changed");
  if (form.State.OrgX != orgX || form.State.OrgY != orgY) out.push_back("undo moved the window");
  return out;
}

}  // namespace quorvel::soak

/*
 * Predicts, before an event runs, which message boxes, file dialogs and program launches it must
 * bring up and which parts of the document it must leave as they are, then checks the fake
 * services and the form against that prediction afterwards. ExpectedOutcome reads the form, the
 * services' clipboard and the file corpus; CheckOutcome runs after ApplyEvent. Counts are compared
 * as totals of what the services recorded, so their records must be cleared between events.
 */
#include "event_outcome.h"

#include <algorithm>
#include <filesystem>

#include "io/import.h"

namespace quorvel::soak {

namespace {

// A side equal to kMaxImportSide still passes; only a larger side is too big.
bool TooBig(const Surface& picture) {
  return picture.Width() > kMaxImportSide || picture.Height() > kMaxImportSide;
}

// A failing clipboard read gives one error box before any size is looked at; with nothing on
// offer, nothing is expected.
void ExpectPaste(const testing::FakeServices& services, Outcome& outcome) {
  if (!services.clipboard) return;
  if (services.clipboardFails) {
    outcome.errorBoxes = 1;
  } else if (TooBig(*services.clipboard)) {
    outcome.tooBig = 1;
  } else {
    outcome.anywhereOnSheet = true;
  }
}

// A failing path expects an error box and leaves saved empty, so the save name is not checked
// afterwards.
void ExpectSave(const FileCorpus& files, const std::string& path, Outcome& outcome) {
  if (files.SaveFails(path)) {
    outcome.errorBoxes = 1;
  } else {
    outcome.saved = path;
  }
}

void ExpectMenu(const TForm1& form, const testing::FakeServices& services, const FileCorpus& files,
                const SoakEvent& e, Outcome& outcome) {
  const MenuItem* item = e.item;
  // Save as always opens the dialog; Save opens it only while the file name is still kNoFileName.
  // The plain-Save branch below must come before the dialog branch.
  const bool savesWithDialog =
      item == &form.Saveas1 || (item == &form.Save1 && form.SaveDialog1.FileName == kNoFileName);
  if (item == &form.Object1) {
    outcome.launches = 1;
  } else if (item == &form.New1) {
    outcome.newQuestions = 1;
    // Only a Yes answer may rewrite the sheet; with no answer queued, the optional is empty and
    // compares unequal to Yes.
    outcome.anywhereOnSheet = e.answer == MessageResult::Yes;
  } else if (item == &form.Paste1) {
    ExpectPaste(services, outcome);
  } else if (item == &form.Save1 && !savesWithDialog) {
    ExpectSave(files, form.SaveDialog1.FileName, outcome);
  } else if (savesWithDialog) {
    outcome.dialogs = 1;
    if (e.dialogPath) ExpectSave(files, *e.dialogPath, outcome);
  } else if (item == &form.Import1) {
    outcome.dialogs = 1;  // never answered here: the strip alone could change
  } else if (item == &form.Open1 || item == &form.Paste2) {
    outcome.dialogs = 1;
    // With no path queued the dialog was cancelled, so the dialog alone is expected.
    if (!e.dialogPath) return;
    const Surface* picture = files.Picture(*e.dialogPath);
    // The file paste checks the header first, so a big header gives the too-big box even for a
    // file that would not read. Open has no size limit and loads any readable picture.
    if (item == &form.Paste2 && files.HeaderTooBigToPaste(*e.dialogPath)) {
      outcome.tooBig = 1;
    } else if (picture == nullptr) {
      outcome.errorBoxes = 1;
    } else if (item == &form.Open1) {
      outcome.opened = *e.dialogPath;
      outcome.anywhereOnSheet = true;
    } else if (TooBig(*picture)) {
      outcome.tooBig = 1;
    } else {
      outcome.anywhereOnSheet = true;
    }
  }
}

// Counts the recorded messages that match predicate.
template <typename Predicate>
int Count(const testing::FakeServices& services, Predicate predicate) {
  return static_cast<int>(
      std::count_if(services.messages.begin(), services.messages.end(), predicate));
}

// Adds a line such as "file dialogs: 2 shown, 1 expected" only when the counts differ.
void Compare(std::vector<std::string>& out, const char* what, int seen, int expected) {
  if (seen != expected) {
    out.push_back(std::string(what) + ": " + std::to_string(seen) + " shown, " +
                  std::to_string(expected) + " expected");
  }
}

bool LeavesDocumentAlone(const TForm1& form, const SoakEvent& e, const Outcome& outcome) {
  // A cancelled dialog counts for any event kind, and a New answered with anything but Yes must
  // also leave the document alone.
  if (outcome.errorBoxes > 0 || outcome.tooBig > 0 || e.dialogCancels) return true;
  return e.kind == EventKind::Menu && e.item == &form.New1 && e.answer != MessageResult::Yes;
}

void CheckUnchanged(std::vector<std::string>& out, const TForm1& form, const Document& before) {
  if (!(form.Image3.Picture == before.sheet)) out.push_back("the sheet changed");
  if (form.Caption != before.caption)
    out.push_back("the title changed to \"" + form.Caption + "\"");
  // The save name is compared only when the snapshot says it must be kept.
  if (before.keepsSaveName && form.SaveDialog1.FileName != before.saveName) {
    out.push_back("the save name changed to \"" + form.SaveDialog1.FileName + "\"");
  }
  if (form.State.OrgX != before.orgX || form.State.OrgY != before.orgY) {
    out.push_back("the window moved");
  }
}

}  // namespace

Outcome ExpectedOutcome(const TForm1& form, const testing::FakeServices& services,
                        const FileCorpus& files, const SoakEvent& event) {
  Outcome outcome;
  if (event.kind == EventKind::MouseDown) {
    // A press goes to the captured image if there is one, otherwise to the image under the point;
    // a press over something that is not an image expects nothing.
    const Image* target = form.Captured()
                              ? form.Captured()
                              : dynamic_cast<const Image*>(form.ControlAt(event.x, event.y));
    if (target == nullptr) return outcome;
    outcome.target = target->Name;
    if (target == &form.Image3 && event.button == MouseButton::Right) {
      outcome.anywhereOnSheet = true;
      // In right-click mode 3 the press also pastes from the clipboard, with the same boxes as the
      // Paste menu.
      if (form.State.RClickMode == 3) ExpectPaste(services, outcome);
    }
  } else if (event.kind == EventKind::Menu) {
    ExpectMenu(form, services, files, event, outcome);
    // Undo and Redo count only when the item was enabled before the event.
    outcome.undone = event.item == &form.Undo1 && form.Undo1.Enabled;
    outcome.redone = event.item == &form.Redo1 && form.Redo1.Enabled;
  }
  if (LeavesDocumentAlone(form, event, outcome)) {
    // A confirmed save dialog names the document even when the write then fails.
    const bool namedByDialog = outcome.dialogs > 0 && event.dialogPath &&
                               (event.item == &form.Saveas1 || event.item == &form.Save1);
    // The snapshot is taken before the event runs, so CheckOutcome can compare the form against it
    // afterwards.
    outcome.unchanged = Document{form.Image3.Picture, form.Caption,    form.SaveDialog1.FileName,
                                 !namedByDialog,      form.State.OrgX, form.State.OrgY};
  }
  return outcome;
}

std::vector<std::string> CheckOutcome(const TForm1& form, const testing::FakeServices& services,
                                      const FileCorpus& files, const Outcome& outcome) {
  std::vector<std::string> out;
  // Error boxes must carry the application title as their caption.
  const std::string title = form.ApplicationTitle();
  Compare(out, "error boxes",
          Count(services, [](const auto& m) { return m.icon == MessageIcon::Error; }),
          outcome.errorBoxes);
  Compare(out, "\"Too big image.\" boxes",
          Count(services,
                [](const auto& m) { return m.text == "Too big image." && m.caption == "error"; }),
          outcome.tooBig);
  Compare(
      out, "\"New?\" questions",
      Count(services,
            [](const auto& m) { return m.text == "New?" && m.buttons == MessageButtons::YesNo; }),
      outcome.newQuestions);
  // The total must equal the three kinds added up, so any other message shown is reported.
  Compare(out, "messages in all", static_cast<int>(services.messages.size()),
          outcome.errorBoxes + outcome.tooBig + outcome.newQuestions);
  Compare(out, "file dialogs", static_cast<int>(services.dialogs.size()), outcome.dialogs);
  Compare(out, "programs started", static_cast<int>(services.started.size()), outcome.launches);
  for (const auto& m : services.messages) {
    // The too-big box is captioned "error", not the title, so only error-icon boxes are held to
    // this rule.
    if (m.icon == MessageIcon::Error &&
        (m.caption != title || m.text.size() < 2 || m.text.back() != '.')) {
      out.push_back("malformed error box: \"" + m.text + "\" captioned \"" + m.caption + "\"");
    }
  }
  // After an Open, the sheet must equal the file's picture, the title must be the caption plus the
  // bare file name (e.g. "Quorvel - missing.bmp"), the save name must be the full path and the
  // origin must be reset to 0, 0.
  if (!outcome.opened.empty()) {
    const Surface* picture = files.Picture(outcome.opened);
    if (!(form.Image3.Picture == *picture)) {
      out.push_back("after Open the sheet (" + std::to_string(form.Image3.Picture.Width()) + "x" +
                    std::to_string(form.Image3.Picture.Height()) + ") differs from " +
                    files.Short(outcome.opened));
    }
    const std::string caption =
        kAppCaption + " - " + std::filesystem::path(outcome.opened).filename().string();
    if (form.Caption != caption) out.push_back("after Open the title is \"" + form.Caption + "\"");
    if (form.SaveDialog1.FileName != outcome.opened)
      out.push_back("after Open the save name is wrong");
    if (form.State.OrgX != 0 || form.State.OrgY != 0)
      out.push_back("after Open the origin is not 0, 0");
  }
  if (outcome.unchanged) {
    const std::size_t before = out.size();
    CheckUnchanged(out, form, *outcome.unchanged);
    // Only the lines CheckUnchanged added get the prefix, so earlier count lines stay as they are.
    for (std::size_t i = before; i < out.size(); ++i) {
      out[i] = "a failed, refused or cancelled command changed the document: " + out[i];
    }
  }
  // Only the save name is checked here, not what the file holds.
  if (!outcome.saved.empty() && form.SaveDialog1.FileName != outcome.saved) {
    out.push_back("after saving the save name is \"" + form.SaveDialog1.FileName + "\"");
  }
  return out;
}

}  // namespace quorvel::soak

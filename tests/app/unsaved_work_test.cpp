/*
 * Checks how the editor behaves once its journal of unsaved work has stopped or never started: the
 * notice it shows, and the Save-first question that Quit, the close box and New then ask. Each
 * test drives a TForm1 built on FakeServices. Answers to message boxes are queued in
 * services.answers, and answers to the save dialog in services.dialogAnswers, before the action
 * that uses them; the test then reads back the recorded messages and which files exist. The last
 * two tests use JournalEditor to run a real journal on disk, including one folder shared across
 * two starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "journal_editor.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// Exact notice shown when the journal stops. It carries the reason passed first ("the disk is
// full"), which is how the first test tells that the second reason was ignored.
const std::string kStopped =
    "Unsaved work is no longer being kept: the disk is full.\n"
    "Save your work; until it is saved, Quit and New ask first.";
// Text of the question asked before unsaved work is let go. Asked() and the exit tests compare
// against it exactly, so any change to the wording must also be made here.
const std::string kSaveFirst = "Unsaved work is not being kept. Save it first?";

// Adds to EditorTest a one-click drawing helper, a counter of Save-first questions and a folder
// for the files the tests write.
class UnsavedWorkTest : public EditorTest {
 protected:
  // A single pen click at (3, 3) is enough to count as unsaved work. The New case reads this same
  // pixel back to see whether the sheet was cleared.
  void Draw() { PenClick(form, 3, 3); }
  // Counts every recorded message whose text equals kSaveFirst, across the whole history and not
  // only the last message.
  std::size_t Asked() const {
    std::size_t n = 0;
    for (const auto& m : svc.messages) n += m.text == kSaveFirst ? 1 : 0;
    return n;
  }
  TempFolder files;
};

// Two stops in a row give one message only, and that message keeps the first reason. The box uses
// the editor's own caption, a single Ok button and no icon.
TEST_F(UnsavedWorkTest, AStoppedJournalIsToldOnceInTheEditorsOwnBox) {
  form.JournalStopped("the disk is full");
  form.JournalStopped("no permission");
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, kStopped);
  EXPECT_EQ(svc.messages[0].caption, "Quorvel");
  EXPECT_EQ(svc.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::None);
}

// Quit, the close box and New, once the journal has stopped, with unsaved
// work: Yes saves (and goes on only when the save was made), No lets the
// work go, Cancel keeps everything.
TEST_F(UnsavedWorkTest, OnceTheJournalStoppedLeavingUnsavedWorkAsks) {
  // Each exit reports in its own way whether the work was let go: Quit by whether a close was
  // requested, the close box by QueryClose's return value, and New by whether pixel (3, 3) is back
  // to black.
  struct Exit {
    std::string what;
    std::function<bool(TForm1&)> leave;  // whether the editor left the work
  };
  const std::vector<Exit> exits = {
      {"Quit",
       [](TForm1& f) {
         f.Click(f.Quit1);
         return f.CloseRequested();
       }},
      {"the close box", [](TForm1& f) { return f.QueryClose(); }},
      {"New",
       [](TForm1& f) {
         f.Click(f.New1);
         return f.Image3.Picture.GetPixel(3, 3) == kBlack;
       }},
  };
  // leaves must match what the exit returns, and saved must match whether the file exists
  // afterwards. Yes leaves only when the save dialog supplies a name.
  struct Answer {
    std::string what;
    MessageResult answer;
    std::optional<std::string> saveAs;  // the save dialog's answer
    bool leaves;
    bool saved;
  };
  const std::vector<Answer> answers = {
      {"Yes, saved", MessageResult::Yes, "saved.bmp", true, true},
      {"Yes, the save dialog cancelled", MessageResult::Yes, std::nullopt, false, false},
      {"No", MessageResult::No, std::nullopt, true, false},
      {"Cancel", MessageResult::Cancel, std::nullopt, false, false},
  };
  for (const Exit& exit : exits) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(exit.what + ", " + a.what);
      // A new editor and services for each of the 3 × 4 = 12 combinations, so queued answers and
      // recorded messages cannot carry over from one run to the next.
      FakeServices services;
      TForm1 editor(services);
      editor.FormCreate();
      // The journal is stopped before drawing, so the click below is work that nothing keeps.
      editor.JournalStopped("the disk is full");
      PenClick(editor, 3, 3);
      // New asks its own question first.
      if (exit.what == "New") services.answers.push_back(MessageResult::Yes);
      // Answers are used in the order they are queued. For New, this answer therefore goes to the
      // Save-first question, which comes after New's own question.
      services.answers.push_back(a.answer);
      // A different file name for each combination, so a save made in one run cannot make a later
      // run's exists check pass.
      const std::string saved = files / (exit.what + a.what + ".bmp");
      if (a.saveAs) services.dialogAnswers.push_back(saved);
      EXPECT_EQ(exit.leave(editor), a.leaves);
      // Whatever the answer, including Cancel, the latest message must be the Save-first question
      // with Yes, No and Cancel buttons.
      ASSERT_FALSE(services.messages.empty());
      EXPECT_EQ(services.messages.back().text, kSaveFirst);
      EXPECT_EQ(services.messages.back().buttons, MessageButtons::YesNoCancel);
      // Only "Yes, saved" writes the file. A cancelled save dialog writes nothing, and the exit
      // does not go on.
      EXPECT_EQ(std::filesystem::exists(saved), a.saved);
    }
  }
}

// The first half uses the fixture's form, whose journal is running, so Quit closes without asking.
// The second half shows that, once the journal has stopped, asking depends on work done since the
// last save.
TEST_F(UnsavedWorkTest, NothingAsksWhenTheWorkIsSavedOrTheJournalKeepsIt) {
  Draw();
  form.Click(form.Quit1);
  EXPECT_TRUE(form.CloseRequested()) << "the journal keeps the work";
  EXPECT_EQ(Asked(), 0u);

  FakeServices services;
  TForm1 editor(services);
  editor.FormCreate();
  editor.JournalStopped("the disk is full");
  EXPECT_TRUE(editor.QueryClose()) << "nothing done yet";
  PenClick(editor, 3, 3);
  services.dialogAnswers.push_back(files / "kept.bmp");
  editor.Click(editor.Saveas1);
  EXPECT_TRUE(editor.QueryClose()) << "saved";
  PenClick(editor, 4, 4);
  services.answers.push_back(MessageResult::Cancel);
  // Cancel is queued so that the question, if asked, keeps the editor open. A false result
  // therefore shows the question was asked.
  EXPECT_FALSE(editor.QueryClose()) << "drawn again since";
}

// A journal that cannot start at all is told like one that stops, and Quit
// asks; standard error hears the system's own words.
TEST_F(UnsavedWorkTest, AJournalThatCannotStartIsToldAndQuitAsks) {
  // A plain file sits where the journal's folder should be, so the journal cannot start.
  WriteBytes(files / "state", Bytes{1});
  JournalEditor editor(files / "state");
  // No journal object is made, and the notice is held back until posted work runs; RunPosted
  // returning 1 shows it was posted once.
  EXPECT_EQ(editor.journal, nullptr);
  EXPECT_TRUE(editor.svc.messages.empty()) << "told once the window runs";
  EXPECT_EQ(editor.svc.RunPosted(), 1);
  ASSERT_EQ(editor.svc.messages.size(), 1u);
  EXPECT_NE(editor.svc.messages[0].text.find("its folder is not a folder"), std::string::npos);
  // Standard error gets exactly one line. rfind at position 0 checks that it starts with the fixed
  // prefix, after which the system's own wording follows.
  ASSERT_EQ(editor.Log().size(), 1u);
  EXPECT_EQ(editor.Log()[0].rfind("unsaved work is not being kept: ", 0), 0u);
  // Work drawn while no journal exists makes Quit ask, and Cancel keeps the editor open.
  editor.Pen(2, 2);
  editor.svc.answers.push_back(MessageResult::Cancel);
  editor.form.Click(editor.form.Quit1);
  EXPECT_FALSE(editor.form.CloseRequested());
}

// Quit while the pen is held keeps the stroke so far as a step: the next
// start brings it back.
TEST_F(UnsavedWorkTest, QuitInTheMiddleOfAStrokeKeepsTheStroke) {
  // Both editors use this folder, so the second start finds what the first one left.
  const std::string folder = files / "quorvel";
  Surface drawn;
  {
    JournalEditor editor(folder);
    ShiftState held;
    held.Left = true;
    // Mouse positions are in zoom-view coordinates: 8 + 8 × 5 + 4 = 52 and 8 + 8 × 9 + 4 = 84.
    // Checking pixel (9, 5) afterwards ties these to sheet pixels 5 and 9 on row 5.
    editor.form.MouseDown(MouseButton::Left, held, 8 + 8 * 5 + 4, 8 + 8 * 5 + 4);
    editor.form.MouseMove(held, 8 + 8 * 9 + 4, 8 + 8 * 5 + 4);
    // Quit comes while the left button is still held; no MouseUp is ever sent.
    editor.form.Click(editor.form.Quit1);
    ASSERT_TRUE(editor.form.CloseRequested());
    // The picture is copied out before the closing brace destroys the first editor, which ends its
    // session.
    drawn = editor.form.Image3.Picture;
  }
  // The stroke reached sheet pixel (9, 5), so it is more than the opening click.
  ASSERT_NE(drawn.GetPixel(9, 5), kBlack);
  JournalEditor next(folder);
  // After the second start, a single Undo must give exactly the picture as it stood at Quit.
  next.form.Click(next.form.Undo1);
  EXPECT_EQ(next.form.Image3.Picture, drawn);
}

}  // namespace
}  // namespace quorvel::testing

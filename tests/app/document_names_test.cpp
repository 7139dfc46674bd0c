#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "io/bmp/bmp_codec.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// A sequence of commands, one word each: "open a" (or b), "new", "saveas b"
// (or c), "draw", "undo", "redo", and for work taken over "restart"; then
// what the window must show and which file F2 writes ("" when F2 has no file
// and asks for one).
struct NamesCase {
  std::string commands;
  std::string title;
  std::string saveFile;
};

void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.commands; }

// An editor with fake services, keeping a journal in `journals` when given one.
struct Editor {
  explicit Editor(const std::string* journals) {
    form.FormCreate();
    if (journals == nullptr) return;
    journal = form.StartJournal(*journals, [](const std::string& why) { ADD_FAILURE() << why; });
  }
  ~Editor() { form.FinishJournal(); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  FakeServices svc;
  TForm1 form{svc};
  std::unique_ptr<Journal> journal;
};

class DocumentNames : public ::testing::TestWithParam<NamesCase> {
 protected:
  void SetUp() override { Start(nullptr); }

  // A fresh editor, with fresh pictures a and b and no c.
  void Start(const std::string* journals) {
    editor_.reset();
    editor_.emplace(journals);
    WriteBytes(files / "a.bmp", EncodeBmp24(Plain(16, 16, PaletteColor(5))));
    WriteBytes(files / "b.bmp", EncodeBmp24(Plain(24, 8, PaletteColor(9))));
    std::filesystem::remove(files / "c.bmp");
    draws_ = 0;
  }
  TForm1& Form() { return editor_->form; }
  FakeServices& Svc() { return editor_->svc; }

  static Surface Plain(int width, int height, Color colour) {
    Surface picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
    }
    return picture;
  }

  void RunAll(const std::string& commands) {
    std::istringstream words(commands);
    for (std::string command; words >> command;) {
      std::string file;
      if (command == "open" || command == "saveas") words >> file;
      Run(command, file);
    }
  }

  // "restart" is a New, unless a test makes it more.
  virtual void Restart() { Run("new", ""); }

  void Run(const std::string& command, const std::string& file) {
    TForm1& form = Form();
    if (command == "open") {
      Svc().dialogAnswers.push_back(files / (file + ".bmp"));
      form.Click(form.Open1);
    } else if (command == "new") {
      Svc().answers.push_back(MessageResult::Yes);
      form.Click(form.New1);
    } else if (command == "saveas") {
      Svc().dialogAnswers.push_back(files / (file + ".bmp"));
      form.Click(form.Saveas1);
    } else if (command == "draw") {
      // Each drawing puts another colour at the sheet's top-left pixel.
      form.SetButtonColour(MouseButton::Left, 20 + draws_++);
      ShiftState held;
      held.Left = true;
      form.MouseDown(MouseButton::Left, held, 12, 12);
      form.MouseUp(MouseButton::Left, {}, 12, 12);
    } else if (command == "undo") {
      form.Click(form.Undo1);
    } else if (command == "redo") {
      form.Click(form.Redo1);
    } else if (command == "restart") {
      Restart();
    } else {
      FAIL() << "unknown command " << command;
    }
  }

  // The window shows the case's title, and F2 writes the sheet into the
  // case's file and touches no other.
  void ExpectNamesOfTheCase() {
    for (const auto& message : Svc().messages) ASSERT_EQ(message.text, "New?");
    const std::string expectedFile =
        GetParam().saveFile.empty() ? "*.bmp" : files / (GetParam().saveFile + ".bmp");
    EXPECT_EQ(Form().Caption, GetParam().title);
    EXPECT_EQ(Form().SaveDialog1.FileName, expectedFile);

    std::map<std::string, Bytes> before = Files();
    const std::size_t dialogs = Svc().dialogs.size();
    Form().Click(Form().Save1);
    std::map<std::string, Bytes> after = Files();
    if (GetParam().saveFile.empty()) {
      EXPECT_EQ(Svc().dialogs.size(), dialogs + 1) << "F2 asks for a name";
    } else {
      ASSERT_TRUE(after.count(GetParam().saveFile));
      EXPECT_EQ(TopLeftOf(after[GetParam().saveFile]), Form().Image3.Picture.GetPixel(0, 0));
      before.erase(GetParam().saveFile);
      after.erase(GetParam().saveFile);
    }
    EXPECT_EQ(after, before) << "another file was written";
  }

  std::map<std::string, Bytes> Files() {
    std::map<std::string, Bytes> all;
    for (const char* name : {"a", "b", "c"}) {
      const std::string path = files / (std::string(name) + ".bmp");
      if (std::filesystem::exists(path)) all[name] = ReadBytes(path);
    }
    return all;
  }

  // The top-left pixel of a 24-bit bottom-up BMP file, read from its bytes.
  static Color TopLeftOf(const Bytes& file) {
    const auto word = [&](std::size_t at) {
      return static_cast<std::uint32_t>(file.at(at) | file.at(at + 1) << 8 | file.at(at + 2) << 16 |
                                        file.at(at + 3) << 24);
    };
    const std::size_t width = word(18);
    const std::size_t height = word(22);
    const std::size_t stride = (3 * width + 3) / 4 * 4;
    const std::size_t at = word(10) + (height - 1) * stride;
    return Rgb(file.at(at + 2), file.at(at + 1), file.at(at));
  }

  TempFolder files;
  std::optional<Editor> editor_;
  int draws_ = 0;
};

TEST_P(DocumentNames, ShowAndSaveTheNameTheDocumentHasNow) {
  RunAll(GetParam().commands);
  ExpectNamesOfTheCase();
}

INSTANTIATE_TEST_SUITE_P(
    UndoAndRedo, DocumentNames,
    ::testing::Values(
        // Save as renames every state of the document that undo and redo reach.
        NamesCase{"open a draw saveas b undo", "Quorvel - b.bmp", "b"},
        NamesCase{"open a draw saveas b undo undo redo redo", "Quorvel - b.bmp", "b"},
        NamesCase{"open a draw saveas b undo redo", "Quorvel - b.bmp", "b"},
        NamesCase{"draw saveas c undo", "Quorvel - c.bmp", "c"},
        NamesCase{"new draw saveas c undo undo redo", "Quorvel - c.bmp", "c"},
        // Undoing the Open brings back the document before, under its own name.
        NamesCase{"open a draw saveas b undo undo", "Quorvel", ""},
        NamesCase{"open a open b undo", "Quorvel - a.bmp", "a"},
        NamesCase{"open a saveas c open b undo", "Quorvel - c.bmp", "c"},
        NamesCase{"open a open b saveas c undo redo", "Quorvel - c.bmp", "c"},
        // ...as it is called by then, when it was renamed while shown again.
        NamesCase{"open a open b undo saveas c redo undo", "Quorvel - c.bmp", "c"},
        NamesCase{"open a draw new draw saveas b undo undo", "Quorvel - a.bmp", "a"},
        NamesCase{"open a draw new draw saveas b undo undo redo", "Quorvel - b.bmp", "b"},
        // Opening the same file again is another document all the same.
        NamesCase{"open a draw open a saveas b undo", "Quorvel - a.bmp", "a"},
        NamesCase{"open a draw open a saveas b undo redo draw", "Quorvel - b.bmp", "b"}));

// Work taken over after the editor ended: "restart" ends the editor and
// starts another on the same journals, and its first undo brings the work
// back. The same commands with a New in place of each restart, in an editor
// that never ends, must show and save the same names.
class RecoveredNames : public DocumentNames {
 protected:
  void Restart() override {
    if (!restarting_) {
      DocumentNames::Restart();
      return;
    }
    editor_.reset();
    editor_.emplace(&journals_);
    ASSERT_TRUE(Form().Undo1.Enabled) << "no work was taken over";
  }

  void RunBothWays() {
    for (const bool restarting : {false, true}) {
      SCOPED_TRACE(restarting ? "the editor ended at each restart" : "a New at each restart");
      restarting_ = restarting;
      journals_ = files / (restarting ? "journals-ended" : "journals-kept");
      Start(&journals_);
      RunAll(GetParam().commands);
      ExpectNamesOfTheCase();
    }
  }

  bool restarting_ = false;
  std::string journals_;
};

TEST_P(RecoveredNames, AreThoseTheWorkHadBeforeTheEditorEnded) { RunBothWays(); }

INSTANTIATE_TEST_SUITE_P(
    UndoAndRedo, RecoveredNames,
    ::testing::Values(
        NamesCase{"open a open b draw restart undo undo undo redo redo redo", "Quorvel", ""},
        // Undoing an Open or New taken over brings back the document before
        // it under its own name...
        NamesCase{"open a draw open a saveas b draw restart undo undo undo", "Quorvel - a.bmp",
                  "a"},
        NamesCase{"draw new draw saveas b draw restart undo undo undo undo", "Quorvel", ""},
        // ...as it is called by then, when it was renamed while shown again.
        NamesCase{"open a open b draw restart undo undo undo saveas c redo undo",
                  "Quorvel - c.bmp", "c"},
        NamesCase{"open a draw restart undo saveas b redo undo", "Quorvel - b.bmp", "b"},
        // Work taken over a second time keeps which steps began a document.
        NamesCase{"open a open b draw restart draw restart undo undo undo undo undo saveas c "
                  "redo undo",
                  "Quorvel - c.bmp", "c"}));

}  // namespace
}  // namespace quorvel::testing

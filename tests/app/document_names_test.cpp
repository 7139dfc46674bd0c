#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "io/bmp_codec.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// A sequence of commands, one word each: "open a" (or b), "new", "saveas b"
// (or c), "draw", "undo", "redo"; then what the window must show and which
// file F2 writes ("" when F2 has no file and asks for one).
struct NamesCase {
  std::string commands;
  std::string title;
  std::string saveFile;
};

void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.commands; }

class DocumentNames : public EditorTest, public ::testing::WithParamInterface<NamesCase> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteBytes(files / "a.bmp", EncodeBmp24(Plain(16, 16, PaletteColor(5))));
    WriteBytes(files / "b.bmp", EncodeBmp24(Plain(24, 8, PaletteColor(9))));
  }

  static Surface Plain(int width, int height, Color colour) {
    Surface picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
    }
    return picture;
  }

  void Run(const std::string& command, const std::string& file) {
    if (command == "open") {
      svc.dialogAnswers.push_back(files / (file + ".bmp"));
      form.Click(form.Open1);
    } else if (command == "new") {
      svc.answers.push_back(MessageResult::Yes);
      form.Click(form.New1);
    } else if (command == "saveas") {
      svc.dialogAnswers.push_back(files / (file + ".bmp"));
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
    } else {
      FAIL() << "unknown command " << command;
    }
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
  int draws_ = 0;
};

TEST_P(DocumentNames, ShowAndSaveTheNameTheDocumentHasNow) {
  std::istringstream words(GetParam().commands);
  for (std::string command; words >> command;) {
    std::string file;
    if (command == "open" || command == "saveas") words >> file;
    Run(command, file);
  }
  for (const auto& message : svc.messages) ASSERT_EQ(message.text, "New?");
  const std::string expectedFile =
      GetParam().saveFile.empty() ? "*.bmp" : files / (GetParam().saveFile + ".bmp");
  EXPECT_EQ(form.Caption, GetParam().title);
  EXPECT_EQ(form.SaveDialog1.FileName, expectedFile);

  // F2 writes the sheet into that file and touches no other.
  std::map<std::string, Bytes> before = Files();
  const std::size_t dialogs = svc.dialogs.size();
  form.Click(form.Save1);
  std::map<std::string, Bytes> after = Files();
  if (GetParam().saveFile.empty()) {
    EXPECT_EQ(svc.dialogs.size(), dialogs + 1) << "F2 asks for a name";
  } else {
    ASSERT_TRUE(after.count(GetParam().saveFile));
    EXPECT_EQ(TopLeftOf(after[GetParam().saveFile]), Sheet().GetPixel(0, 0));
    before.erase(GetParam().saveFile);
    after.erase(GetParam().saveFile);
  }
  EXPECT_EQ(after, before) << "another file was written";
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

}  // namespace
}  // namespace quorvel::testing

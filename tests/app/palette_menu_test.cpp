/*
 * Tests the palette menu commands on an EditorTest form: loading a palette from a text file of hex
 * lines, going back to the default palette, taking the palette from the sheet's colours, and
 * saving it. PaletteMenuTest snapshots the four pictures that show the palette through Views and
 * writes its input files into its own TempFolder. Load queues the file name as the next dialog
 * answer before it clicks the menu item, so an answer must be queued before each click that opens
 * a dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "io/bmp/bmp_codec.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// The window's pictures that show the palette, as they stand.
struct PaletteViews {
  // The palette picture, palette view, indicator and zoom; the defaulted == compares all four, so
  // one differing picture makes two snapshots unequal.
  Surface palettePicture, paletteView, indicator, zoom;
  bool operator==(const PaletteViews&) const = default;
};

class PaletteMenuTest : public EditorTest {
 protected:
  PaletteViews Views() {
    return {form.Image6.Picture, form.Image2.Picture, form.Image5.Picture, Zoom()};
  }
  void WriteText(const std::string& name, const std::string& text) {
    WriteBytes(files / name, Bytes(text.begin(), text.end()));
  }
  void Load(const std::string& name) {
    svc.dialogAnswers.push_back(files / name);
    form.Click(form.LoadPalette1);
  }

  TempFolder files;
};

TEST_F(PaletteMenuTest, TheDefaultPaletteBringsBackEveryPixelOfTheStart) {
  Sheet().SetPixel(1, 1, 0x123456);
  form.Hyoji();
  const PaletteViews start = Views();
  WriteText("two.hex", "123456\nabcdef\n");
  Load("two.hex");
  ASSERT_FALSE(Views() == start);
  // The file's first line lands at index 1, not 0, and Colnom(1, 1) now finds the pixel's colour
  // there.
  EXPECT_EQ(form.State.ColTable[1], 0x123456u);
  EXPECT_EQ(form.Colnom(1, 1), 1);

  form.Click(form.DefaultPalette1);
  EXPECT_TRUE(Views() == start);
  EXPECT_EQ(form.State.ColTable, tools::kPaletteColors);
  EXPECT_EQ(form.Colnom(1, 1), 0);
}

TEST_F(PaletteMenuTest, ARefusedFileSaysWhyAndChangesNothing) {
  std::string text;
  // The lines are 1 to 128 in hex, each odd one with a leading #. The message counts all 128, so
  // both forms are read as colours, and with black at index 0 only 127 fit.
  for (int i = 1; i <= 128; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "%s%06x\n", i % 2 ? "#" : "", i);
    text += line;
  }
  WriteText("many.hex", text);
  const PaletteViews before = Views();
  Load("many.hex");
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "Cannot load the palette of " + files / "many.hex" +
                                       ": it has 128 colours besides black, and at most 127 fit.");
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(Views() == before);
  EXPECT_EQ(form.State.ColTable, tools::kPaletteColors);
  EXPECT_FALSE(form.DocumentHistory.CanUndo());
}

TEST_F(PaletteMenuTest, TheSheetsColoursBecomeThePaletteFromIndexOne) {
  Sheet().SetPixel(3, 0, 0x00FF00);
  Sheet().SetPixel(0, 2, 0x123456);
  Sheet().SetPixel(9, 9, 0x00FF00);
  form.Click(form.SheetPalette1);
  // Colours enter in the order a row-by-row scan meets them, each only once: (3, 0) comes before
  // (0, 2), and (9, 9) repeats green.
  ColourTable expected{};
  expected[1] = 0x00FF00;
  expected[2] = 0x123456;
  EXPECT_EQ(form.State.ColTable, expected);
  EXPECT_EQ(form.Colnom(0, 2), 2);
}

TEST_F(PaletteMenuTest, NewAndOpenKeepThePaletteAndSaveWritesIt) {
  WriteText("two.hex", "000000\n123456\nabcdef\n");
  WriteBytes(files / "pic.bmp", EncodeBmp24(Surface(8, 8)));
  Load("two.hex");
  const ColourTable loaded = form.State.ColTable;
  svc.dialogAnswers.push_back(files / "pic.bmp");
  form.Click(form.Open1);
  svc.answers.push_back(MessageResult::Yes);
  form.Click(form.New1);
  EXPECT_EQ(form.State.ColTable, loaded);

  svc.dialogAnswers.push_back(files / "saved.hex");
  form.Click(form.SavePalette1);
  const Bytes saved = ReadBytes(files / "saved.hex");
  EXPECT_EQ(std::string(saved.begin(), saved.end()), "000000\n123456\nabcdef\n");
}

}  // namespace
}  // namespace quorvel::testing

/*
 * Checks the help and About content the editor hands to its service object against tables typed
 * into the tests. Each test starts in SetUp by clicking Keys1, which must show the help exactly
 * once. The fixture's Section finds a section by title prefix, Lines finds lines by their input,
 * and Mentions checks wording without regard to case. The tests cover menu shortcuts, menu items
 * without shortcuts, the keyboard table, mouse buttons per area and right-click mode, and the
 * About box's program, licence and library list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

// Opens the help before each test so svc.help is filled; the ASSERT_EQ in SetUp stops the test if
// the help was not shown exactly once.
class HelpTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    form.Click(form.Keys1);
    ASSERT_EQ(svc.helpShown, 1);
  }

  // Returns the first section whose title starts with start, since rfind at position 0 matches
  // only a prefix. On no match it records a failure and returns a static empty section, so callers
  // loop over no lines instead of holding a dangling reference.
  const HelpSection& Section(const std::string& start) {
    for (const HelpSection& section : svc.help) {
      if (section.title.rfind(start, 0) == 0) return section;
    }
    ADD_FAILURE() << "no section " << start;
    static const HelpSection none;
    return none;
  }
  // Every line of `section` that a user reads for `input`.
  std::vector<HelpLine> Lines(const std::string& section, const std::string& input) {
    std::vector<HelpLine> found;
    for (const HelpLine& line : Section(section).lines) {
      // A line matches on its exact input or on input followed by " or ". So "Ctrl+Y" finds
      // "Ctrl+Y or Ctrl+Shift+Z", while "Left" finds neither "Left button" nor "Ctrl+Left", and
      // "Ctrl" does not find "Ctrl+Left".
      if (line.input == input || line.input.rfind(input + " or ", 0) == 0) found.push_back(line);
    }
    return found;
  }
};

// Both strings are taken by value and lowercased, so "Run fill" in a description satisfies the
// word "run fill"; any substring counts, not only a whole word.
bool Mentions(std::string text, std::string word) {
  for (std::string* s : {&text, &word}) {
    std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
  }
  return text.find(word) != std::string::npos;
}

// The menu's shortcuts with the captions the menu shows for them (accelerator
// marks dropped), typed in here by hand, not read from the program.
TEST_F(HelpTest, EveryShortcutOfTheMenuAppearsWithItsItem) {
  const struct {
    const char* shortCut;
    const char* path;
  } kShortcuts[] = {
      {"Ctrl+N", "File > New"},        {"F3", "File > Open..."},
      {"F2", "File > Save"},           {"Ctrl+S", "File > Save as..."},
      {"Ctrl+Q", "File > Quit"},       {"Ctrl+Z", "Edit > 元に戻す(Z)"},
      {"Ctrl+Y", "Edit > やり直し(Y)"},  {"Ctrl+2", "Edit > 枚数(P) > 2"},
      {"Ctrl+3", "Edit > 枚数(P) > 3"}, {"Ctrl+4", "Edit > 枚数(P) > 4"},
      {"Ctrl+5", "Edit > 枚数(P) > 5"}, {"Ctrl+6", "Edit > 枚数(P) > 6"},
      {"Ctrl+7", "Edit > 枚数(P) > 7"}, {"Ctrl+8", "Edit > 枚数(P) > 8"},
      {"Ctrl+9", "Edit > 枚数(P) > 9"}, {"Ctrl+C", "Edit > Copy(all)"},
      {"Ctrl+V", "Edit > Paste"},      {"Ctrl+P", "Edit > ﾌｧｲﾙ貼付"},
      {"F6", "Edit > 編集ｻｲｽﾞ > 16 dot"}, {"F1", "Help > Keys and mouse"},
      {"Ctrl+T", "View > Tile preview"},
  };
  // Each shortcut must sit on exactly one Menu line; the ASSERT stops before lines[0] is read when
  // there is none or a duplicate.
  for (const auto& expected : kShortcuts) {
    const std::vector<HelpLine> lines = Lines("Menu", expected.shortCut);
    ASSERT_EQ(lines.size(), 1u) << expected.shortCut;
    EXPECT_EQ(lines[0].caption, expected.path);
    EXPECT_FALSE(lines[0].description.empty()) << expected.path;
  }
  // Redo's second shortcut is named beside its first.
  EXPECT_EQ(Lines("Menu", "Ctrl+Y")[0].input, "Ctrl+Y or Ctrl+Shift+Z");
}

TEST_F(HelpTest, EveryMenuItemAppearsOnceWithADescription) {
  const struct {
    const char* path;
    const char* word;
  } kItems[] = {
      {"File > Inspector...", "inspector"}, {"File > Recover unsaved work...", "restore"},
      {"Edit > 左右反転(M)", "mirror"},
      {"Edit > 上下反転(U)", "flip"},         {"Edit > 回転(R)", "rotate"},
      {"Edit > Anime on", "play"},         {"Edit > 編集ｻｲｽﾞ > 8 dot", "8 by 8"},
      {"Edit > 編集ｻｲｽﾞ > 32 dot", "32 by 32"}, {"右Click > Copy", "copies"},
      {"右Click > Make Mask", "mask"},      {"右Click > Paste", "pastes"},
      {"Help > About Quorvel", "licence"},
  };
  // These items have no shortcut, so their line's input must be empty; the description is checked
  // for one key word, e.g. the Copy right-click mode must say "copies".
  for (const auto& item : kItems) {
    int found = 0;
    for (const HelpLine& line : Section("Menu").lines) {
      if (line.caption != item.path) continue;
      ++found;
      EXPECT_TRUE(line.input.empty()) << item.path;
      EXPECT_TRUE(Mentions(line.description, item.word)) << line.description;
    }
    // Zero means the caption is missing or spelt differently; two means the item is listed twice.
    EXPECT_EQ(found, 1) << item.path;
  }
  // Covers every section, not just Menu, so a line added anywhere without text fails with its
  // section, input and caption in the message.
  for (const HelpSection& section : svc.help) {
    for (const HelpLine& line : section.lines) {
      EXPECT_FALSE(line.description.empty())
          << section.title << ": " << line.input << " " << line.caption
          << " says nothing (a new menu item needs its line in kHints, src/app/menu_help.cpp)";
    }
  }
}

// The keyboard table: each key with a word of what it does.
TEST_F(HelpTest, EveryKeyAppearsWithItsAction) {
  const struct {
    const char* key;
    const char* word;
    const char* caption;
  } kKeys[] = {
      {"Shift", "run fill", ""},      {"Ctrl", "pick", ""},
      {"Left", "moves the window left", ""},   {"Up", "moves the window up", ""},
      {"Right", "moves the window right", ""}, {"Down", "moves the window down", ""},
      {"Ctrl+Left", "rolls", ""},    {"Ctrl+Up", "rolls", ""},
      {"Ctrl+Right", "rolls", ""},   {"Ctrl+Down", "rolls", ""},
      {"A", "animation", "Edit > Anime on"}, {"M", "mirror", "Edit > 左右反転(M)"},
      {"R", "rotate", "Edit > 回転(R)"},      {"U", "upside down", "Edit > 上下反転(U)"},
  };
  // The count check means the Keys table has no line beyond these fourteen, so a new key binding
  // needs a row here.
  EXPECT_EQ(Section("Keys").lines.size(), std::size(kKeys));
  for (const auto& key : kKeys) {
    const std::vector<HelpLine> lines = Lines("Keys", key.key);
    ASSERT_EQ(lines.size(), 1u) << key.key;
    EXPECT_TRUE(Mentions(lines[0].description, key.word)) << key.key << ": " << lines[0].description;
    // Modifier and arrow keys carry an empty caption; each letter key names the menu command it
    // shares, and its caption must match that menu item exactly.
    EXPECT_EQ(lines[0].caption, key.caption);
  }
}

// What each button does on each area, with Shift and with Ctrl, in each
// right-click mode.
TEST_F(HelpTest, EveryButtonOfEveryAreaAppearsWithItsTool) {
  const struct {
    const char* section;
    const char* input;
    const char* caption;
    const char* words[2];
  } kButtons[] = {
      {"Zoom view", "Left button", "", {"pen", "left colour"}},
      {"Zoom view", "Shift+Left button", "", {"run fill", "left colour"}},
      {"Zoom view", "Ctrl+Left button", "", {"pick", "left colour"}},
      {"Zoom view", "Ctrl+Shift+Left button", "", {"replace", "left colour"}},
      {"Zoom view", "Right button", "", {"pen", "right colour"}},
      {"Zoom view", "Shift+Right button", "", {"run fill", "right colour"}},
      {"Zoom view", "Ctrl+Right button", "", {"pick", "right colour"}},
      {"Zoom view", "Ctrl+Shift+Right button", "", {"pick", "right colour"}},
      {"Palette", "Left button", "", {"left colour", "shift"}},
      {"Palette", "Right button", "", {"right colour", "shift"}},
      {"Sheet", "Left button", "", {"chooses the window", "grid"}},
      {"Animation strip", "Any button", "", {"captures", "frame"}},
  };
  // Every listed word must appear in the one matching description, e.g. the Ctrl+Shift+Right line
  // must say both "pick" and "right colour".
  for (const auto& b : kButtons) {
    const std::vector<HelpLine> lines = Lines(b.section, b.input);
    ASSERT_EQ(lines.size(), 1u) << b.section << ": " << b.input;
    for (const char* word : b.words) {
      EXPECT_TRUE(Mentions(lines[0].description, word)) << b.input << ": " << lines[0].description;
    }
  }
  const std::vector<HelpLine> right = Lines("Sheet", "Right button");
  // The Sheet's right button has one line per right-click mode, compared by index, so the section
  // must list Copy, Make Mask and Paste in that order.
  ASSERT_EQ(right.size(), 3u);
  const char* kModes[][2] = {{"右Click > Copy", "copies the block"},
                             {"右Click > Make Mask", "mask"},
                             {"右Click > Paste", "clipboard"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(right[i].caption, kModes[i][0]);
    EXPECT_TRUE(Mentions(right[i].description, kModes[i][1])) << right[i].description;
  }
}

TEST_F(HelpTest, AboutNamesTheProgramItsLicenceAndThePictureLibraries) {
  // About1 fills a separate About record; its library list must give each library a version and a
  // licence and include the four named ones, in any order.
  form.Click(form.About1);
  ASSERT_EQ(svc.aboutShown, 1);
  EXPECT_EQ(svc.about.program, "Quorvel");
  EXPECT_EQ(svc.about.licence, "MIT");
  std::vector<std::string> names;
  for (const LibraryInfo& library : svc.about.libraries) {
    names.push_back(library.name);
    EXPECT_FALSE(library.version.empty()) << library.name;
    EXPECT_FALSE(library.licence.empty()) << library.name;
  }
  for (const char* name : {"libspng", "zlib", "giflib", "libwebp"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

}  // namespace
}  // namespace quorvel::testing

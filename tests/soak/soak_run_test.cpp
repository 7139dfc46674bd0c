// The soak harness itself: a seed names one run, and a run reaches every
// kind of input the soak is meant to cover.

#include "soak_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor_fixture.h"

namespace quorvel::soak {
namespace {

// The same seed run twice must give equal tallies, and the next seed a different tally; the tally
// stands in for the whole run.
TEST(SoakRun, ASeedNamesOneRun) {
  const SoakResult first = RunSoak(11, 3'000);
  const SoakResult again = RunSoak(11, 3'000);
  const SoakResult other = RunSoak(12, 3'000);
  ASSERT_EQ(first.failure, "");
  EXPECT_EQ(first.tally, again.tally);
  EXPECT_NE(first.tally, other.tally);
}

// Appends the names of items that have no children and descends into submenus, so submenu headers
// themselves are not collected.
void CollectLeafNames(const MenuItem& menu, std::vector<std::string>& names) {
  for (const MenuItem* child : menu.Items()) {
    if (child->Items().empty()) {
      names.push_back(child->Name);
    } else {
      CollectLeafNames(*child, names);
    }
  }
}

TEST(SoakRun, ReachesEveryInputItIsMeantToCover) {
  // Seed 1 with 20,000 events must pass and must reach every key listed below.
  const SoakResult result = RunSoak(1, 20'000);
  ASSERT_EQ(result.failure, "");
  const auto seen = [&](const std::string& key) {
    const auto it = result.tally.find(key);
    return it != result.tally.end() && it->second > 0;
  };

  testing::FakeServices services;
  TForm1 form(services);
  std::vector<std::string> leaves;
  CollectLeafNames(form.Menu, leaves);
  // Guards against a menu walk that finds next to nothing, which would let the loop below pass
  // without testing anything.
  ASSERT_GT(leaves.size(), 30u);
  // The palette menu is kept out of the runs.
  std::vector<std::string> palette;
  CollectLeafNames(form.Palette1, palette);
  for (const std::string& name : leaves) {
    // Every leaf outside the palette menu must appear in the tally, and no leaf inside it may
    // appear.
    const bool kept = std::find(palette.begin(), palette.end(), name) == palette.end();
    EXPECT_EQ(seen("Menu " + name), kept) << name;
  }

  for (const char* key :
       {"MouseDown Image1", "MouseDown Image2", "MouseDown Image3", "MouseDown Image4",
        "MouseDown Image5", "MouseDown Image8", "MouseDown none", "MouseUp", "MouseMove", "KeyUp",
        "Tick", "Clipboard", "double-click", "dialog cancelled", "clipboard fails", "error box",
        "too big", "opened", "saved", "undone", "redone", "undo everything"}) {
    EXPECT_TRUE(seen(key)) << key;
  }
  // Each of these key codes must have come up as a KeyDown during the run.
  for (int code : {16, 17, 37, 38, 39, 40, 65, 77, 82, 85}) {
    EXPECT_TRUE(seen("KeyDown " + std::to_string(code))) << code;
  }
}

}  // namespace
}  // namespace quorvel::soak

// The checker must hold for a sound editor and catch each kind of damage.

#include "invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"

namespace quorvel::soak {
namespace {

using testing::EditorTest;

// Adds a newline after each line, so a clean result compares equal to "" and a failing EXPECT
// prints every broken rule.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Uses the started form and Sheet() that EditorTest provides.
class InvariantsTest : public EditorTest {};

// Clicks on the palette, the zoom view and the sheet, including the zoom view's last pixel (255,
// 255), must leave every rule intact.
TEST_F(InvariantsTest, HoldAfterStartAndAfterOrdinaryEdits) {
  EXPECT_EQ(Joined(CheckInvariants(form, SheetColours::Whole)), "");
  form.Image2MouseDown(MouseButton::Left, {}, 13, 13);  // index 17
  form.Image1MouseDown(MouseButton::Left, {}, 20, 20);
  form.Image3MouseDown(MouseButton::Left, {}, 100, 200);
  form.Image1MouseDown(MouseButton::Left, {}, 255, 255);
  EXPECT_EQ(Joined(CheckInvariants(form, SheetColours::Whole)), "");
}

TEST_F(InvariantsTest, CellsOfWindowPixelsOffTheSheetAreLeftOut) {
  // Shrinks the sheet to 16 x 16 and redraws. Since any origin is at least 0, zoom cell (20, 20)
  // maps to a sheet pixel at 20 or beyond, off the sheet.
  Sheet() = Surface(16, 16);
  form.Hyoji();
  form.Image1MouseDown(MouseButton::Left, {}, 8 * 20, 8 * 20);  // drawn beside the sheet
  EXPECT_EQ(Joined(CheckInvariants(form, SheetColours::Whole)), "");
}

// One way to damage the form: name becomes the test's name, apply breaks one rule, and reported is
// text the report must contain.
struct Damage {
  const char* name;
  std::function<void(TForm1&)> apply;
  const char* reported;
};

class InvariantsCatch : public EditorTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(InvariantsCatch, EachKindOfDamage) {
  GetParam().apply(form);
  const std::string report = Joined(CheckInvariants(form, SheetColours::Whole));
  // Checks only that the expected text appears; other lines may come with it, and the whole report
  // is printed on failure.
  EXPECT_NE(report.find(GetParam().reported), std::string::npos) << report;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Damages, InvariantsCatch, ::testing::Values(
  Damage{"OriginOffGrid", [](TForm1& f) { f.State.OrgX = 4; }, "origin"},
  Damage{"OriginPastLimit", [](TForm1& f) { f.State.OrgY = 296; }, "origin"},
  Damage{"FramePastCount", [](TForm1& f) { f.State.AnimFrame = 2; }, "AnimFrame"},
  Damage{"CountTooHigh", [](TForm1& f) { f.State.AnimCount = 10; }, "AnimCount"},
  Damage{"EditSize", [](TForm1& f) { f.State.EditSize = 12; }, "EditSize"},
  Damage{"RClickMode", [](TForm1& f) { f.State.RClickMode = 0; }, "RClickMode"},
  Damage{"MarkMovedAlone", [](TForm1& f) { f.N41.SetChecked(true); }, "frame-count check mark"},
  Damage{"TwoMarks", [](TForm1& f) { f.N321.RadioItem = false; f.N321.SetChecked(true); }, "2 check marks"},
  Damage{"ModeWithoutMark", [](TForm1& f) { f.State.RClickMode = 2; }, "right-click check mark"},
  Damage{"TripleSplit", [](TForm1& f) { f.State.LeftColX = 168; }, "left colour"},
  Damage{"Indicator", [](TForm1& f) { f.Image5.Picture.SetPixel(18, 6, kWhite); }, "right half"},
  Damage{"PaletteView", [](TForm1& f) { f.Image2.Picture.SetPixel(50, 50, 0x123456); }, "palette view"},
  Damage{"ZoomCell", [](TForm1& f) { f.Image1.Picture.SetPixel(100, 100, kWhite); }, "zoom cell (12, 12)"},
  Damage{"Preview", [](TForm1& f) { f.Image8.Picture.SetPixel(5, 6, kWhite); }, "preview (5, 6)"},
  Damage{"StaleView", [](TForm1& f) { f.Image3.Picture.SetPixel(3, 3, kWhite); }, "zoom cell (3, 3)"},
  Damage{"WindowMarker", [](TForm1& f) { f.Image7.Left += 8; }, "window marker"},
  Damage{"HoverMarker", [](TForm1& f) { f.Image10.Visible = true; f.Image10.Left = 277; }, "sheet hover"},
  Damage{"StripMarker", [](TForm1& f) { f.Image11.Visible = true; f.Image11.Left = 272 + 288; }, "strip hover"},
  Damage{"Label", [](TForm1& f) { f.Label1.Caption = "X=12"; }, "Label1"},
  Damage{"Cursor", [](TForm1& f) { f.Image1.Cursor = 0; }, "zoom view cursor"},
  Damage{"Timer", [](TForm1& f) { f.Timer1.Enabled = true; }, "timer runs"},
  Damage{"ColourOffPalette", [](TForm1& f) { f.Image3.Picture.SetPixel(300, 300, 0x000001); }, "sheet (300, 300) = 000001"}),
  [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(InvariantsTest, SheetColoursAreCheckedOnlyWhereAsked) {
  // The pixel lies outside the starting window, so Window scope does not reach it, and Skip checks
  // no colours at all.
  Sheet().SetPixel(300, 300, 0x000001);
  EXPECT_EQ(Joined(CheckInvariants(form, SheetColours::Window)), "");
  EXPECT_EQ(Joined(CheckInvariants(form, SheetColours::Skip)), "");
  // A pixel that the starting window covers; the redraw keeps the views in step with the sheet.
  Sheet().SetPixel(31, 31, 0x000001);
  form.Hyoji();
  EXPECT_NE(Joined(CheckInvariants(form, SheetColours::Window)), "");
}

}  // namespace
}  // namespace quorvel::soak

#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

// Records which image area (or the background) got each pointer event, in
// that receiver's own coordinates.
class RoutingQtTest : public QtEditorTest {
 protected:
  struct Event {
    std::string receiver;
    std::string kind;
    int x;
    int y;
    bool operator==(const Event&) const = default;
  };

  void SetUp() override {
    QtEditorTest::SetUp();
    for (Image* image : {&form.Image1, &form.Image2, &form.Image3, &form.Image4}) {
      image->OnMouseDown = [this, image](MouseButton, ShiftState s, int x, int y) {
        events.push_back({image->Name, s.Double ? "double" : "down", x, y});
      };
      image->OnMouseMove = [this, image](ShiftState, int x, int y) {
        events.push_back({image->Name, "move", x, y});
      };
    }
    form.OnMouseMove = [this](ShiftState, int x, int y) {
      events.push_back({"Form1", "move", x, y});
    };
  }

  std::vector<Event> events;
};

TEST_F(RoutingQtTest, PressesReachTheImageAreaUnderThePointerInItsCoordinates) {
  form.Image10.Visible = true;  // a marker over the sheet, disabled
  form.Image11.Visible = true;  // a marker over the strip's first cell
  window->Sync();
  Click({8 + 17, 8 + 250});  // zoom view
  Click({272 + 8 + 1, 8 + 16 + 1});  // under the window marker: the sheet
  Click({280 + 5, 64 + 5});  // under the sheet hover marker: the sheet
  Move({272 + 3, 336 + 4});  // under the strip hover marker: the strip
  Click({8 + 191, 272 + 95});  // the palette view's last pixel
  EXPECT_EQ(events, (std::vector<Event>{{"Image1", "down", 17, 250},
                                        {"Image3", "down", 9, 17},
                                        {"Image3", "down", 13, 61},
                                        {"Image4", "move", 3, 4},
                                        {"Image2", "down", 191, 95}}));
}

TEST_F(RoutingQtTest, APressCapturesThePointerUntilRelease) {
  Press({300, 100}, Qt::LeftButton);
  Move({100, 50});  // over the zoom view, still the sheet's
  Move({-5, 400});
  Release({-5, 400}, Qt::LeftButton);
  Move({100, 50});
  EXPECT_EQ(events, (std::vector<Event>{{"Image3", "down", 28, 92},
                                        {"Image3", "move", -172, 42},
                                        {"Image3", "move", -277, 392},
                                        {"Image1", "move", 92, 42}}));
}

TEST_F(RoutingQtTest, TheBackgroundGetsItsOwnMovesButLabelsTakeThemSilently) {
  Move({3, 3});
  Move({form.Label1.Left + 2, form.Label1.Top + 2});
  EXPECT_EQ(events, (std::vector<Event>{{"Form1", "move", 3, 3}}));
}

TEST_F(RoutingQtTest, ADoubleClickArrivesAsAPressWithTheDoubleMark) {
  const QPointF at(8 + 4, 8 + 4);
  QMouseEvent event(QEvent::MouseButtonDblClick, at, Canvas().mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Canvas(), &event);
  EXPECT_EQ(events, (std::vector<Event>{{"Image1", "double", 4, 4}}));
}

TEST_F(RoutingQtTest, KeysReachTheFormWithVirtualKeyCodes) {
  std::vector<std::pair<int, bool>> keys;
  form.OnKeyDown = [&](int& key, ShiftState s) { keys.emplace_back(key, s.Ctrl); };
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_A,
                      Qt::Key_Shift}) {
    Key(key);
  }
  QTest::keyClick(&Canvas(), 'm', Qt::ControlModifier);
  EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{
                      {37, false}, {38, false}, {39, false}, {40, false}, {65, false},
                      {16, false}, {17, true}, {77, true}}));
}

}  // namespace
}  // namespace quorvel::testing

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/tform1.h"
#include "on_screen.h"
#include "pillow_reader.h"
#include "qt/export_dialog.h"
#include "qt/frame_timing_dialog.h"
#include "qt/form_window.h"
#include "qt/qt_services.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

using What = ExportChoices::What;

// Runs `act` on the next modal window of type T that opens, from the event
// loop that the modal window runs.
template <typename T>
void WhenShown(std::function<void(T&)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* box = qobject_cast<T*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    // Keys typed before the box has the keyboard would go to the window below.
    QApplication::setActiveWindow(box);
    EXPECT_TRUE(QTest::qWaitForWindowActive(box));
    EXPECT_TRUE(QTest::qWaitFor([box] {
      QWidget* focus = QApplication::focusWidget();
      return focus != nullptr && (focus == box || box->isAncestorOf(focus));
    })) << "the box never had the keyboard";
    act(*box);
  });
  poll->start(10);
}

// Keys to what has the keyboard focus in `box`, as a person would type them.
QWidget* Focus(QWidget& box) { return box.focusWidget() != nullptr ? box.focusWidget() : &box; }
void Type(QWidget& box, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(Focus(box), key, modifiers);
}

// The real editor on the real services: the export dialog and the save dialog
// are Qt's own, worked from the keyboard.
class ExportQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.FormCreate();
    window = std::make_unique<qt::FormWindow>(form);
    services.SetWindow(window.get(), &window->Canvas());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->Canvas().setFocus();
    // A key an earlier test left held would change every letter typed here.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
      QTest::keyRelease(&window->Canvas(), key);
    }
    // A dialog the test failed to close would wait for a user forever.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a dialog was left open";
        box->close();
      }
    });
    watchdog.start(20000);
  }
  void TearDown() override { window.reset(); }

  qt::QtServices services;
  TForm1 form{services};
  std::unique_ptr<qt::FormWindow> window;
  TempFolder folder;
  QTimer watchdog;
};

TEST_F(ExportQtTest, TheKeyboardChoosesWhatScaleAndTransparency) {
  ExportChoices choices{What::Sheet, 1, false, 3, false};
  WhenShown<qt::ExportDialog>([](qt::ExportDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Export");
    // The arrows move among the choices of what, from the one chosen.
    Type(box, Qt::Key_Down);
    Type(box, Qt::Key_Down);
    EXPECT_EQ(box.Choices().what, What::SpriteStrip);
    Type(box, Qt::Key_Up);
    Type(box, Qt::Key_C, Qt::AltModifier);  // to the scale
    Type(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(box), "12");
    Type(box, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Choices().transparentBlack; }));
    Type(box, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Choices().indexed; }));
    Type(box, Qt::Key_Return);
  });
  ASSERT_TRUE(services.ExecuteExportDialog(choices));
  EXPECT_EQ(choices, (ExportChoices{What::Animation, 12, true, 3, true}));

  // Escape leaves the choices alone; the dialog opens as they were left, at
  // the window's own scale.
  WhenShown<qt::ExportDialog>([this](qt::ExportDialog& box) {
    EXPECT_EQ(box.Choices(), (ExportChoices{What::Animation, 12, true, 3, true}));
    EXPECT_EQ(box.devicePixelRatio(), window->devicePixelRatio());
    Type(box, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.Choices().transparentBlack; }));
    Type(box, Qt::Key_Escape);
  });
  EXPECT_FALSE(services.ExecuteExportDialog(choices));
  EXPECT_EQ(choices, (ExportChoices{What::Animation, 12, true, 3, true}));
}

// The data and its format from the keyboard; the tile size offered is the
// edit size, and goes on following it until another is chosen.
TEST_F(ExportQtTest, TheKeyboardChoosesTheSpriteSheetData) {
  using Data = ExportChoices::Data;
  ExportChoices choices;
  choices.editSize = 8;
  WhenShown<qt::ExportDialog>([](qt::ExportDialog& box) {
    EXPECT_EQ(box.Choices().data, Data::None);
    EXPECT_EQ(box.Choices().tileSize, 0);
    Type(box, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Choices().data == Data::JsonHash; }));
    Type(box, Qt::Key_Tab);
    Type(box, Qt::Key_Down);
    EXPECT_EQ(box.Choices().data, Data::TiledTileset);
    Type(box, Qt::Key_Return);
  });
  ASSERT_TRUE(services.ExecuteExportDialog(choices));
  EXPECT_EQ(choices.data, Data::TiledTileset);
  EXPECT_EQ(choices.tileSize, 0);

  choices.editSize = 16;
  WhenShown<qt::ExportDialog>([](qt::ExportDialog& box) {
    Type(box, Qt::Key_Z, Qt::AltModifier);
    Type(box, Qt::Key_Down);
    EXPECT_EQ(box.Choices().tileSize, 32);
    Type(box, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Choices().data == Data::None; }));
    Type(box, Qt::Key_Return);
  });
  ASSERT_TRUE(services.ExecuteExportDialog(choices));
  EXPECT_EQ(choices.data, Data::None);
  EXPECT_EQ(choices.tileSize, 32);
}

TEST_F(ExportQtTest, TheAnimationSaysHowLongItsFramesShow) {
  const struct {
    int frameMilliseconds;
    const char* caption;
  } cases[] = {{128, "The &animation (frames 1 to 4, 128 ms each, looping; 130 ms in a GIF)"},
               {200, "The &animation (frames 1 to 4, 200 ms each, looping)"},
               {0, "The &animation (frames 1 to 4, each for its own time, looping)"}};
  for (const auto& c : cases) {
    ExportChoices choices{What::Sheet, 1, false, 4, false};
    choices.frameMilliseconds = c.frameMilliseconds;
    const qt::ExportDialog box(window.get(), choices);
    QStringList captions;
    for (const QRadioButton* button : box.findChildren<QRadioButton*>()) {
      captions << button->text();
    }
    EXPECT_TRUE(captions.contains(c.caption)) << captions.join(" | ").toStdString();
    EXPECT_EQ(box.Choices().frameMilliseconds, c.frameMilliseconds);
  }
}

TEST_F(ExportQtTest, TheTimingDialogSetsAllFramesOrOneFromTheKeyboard) {
  FrameDurations durations = DefaultFrameDurations();
  durations[8] = 10000;
  WhenShown<qt::FrameTimingDialog>([](qt::FrameTimingDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Frame timing");
    Type(box, Qt::Key_A, Qt::AltModifier);  // to "All frames"
    Type(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(box), "250");
    Type(box, Qt::Key_S, Qt::AltModifier);  // "Set"
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Durations()[8] == 250; }));
    Type(box, Qt::Key_2, Qt::AltModifier);  // to frame 2
    Type(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(box), "20");
    Type(box, Qt::Key_Return);
  });
  ASSERT_TRUE(services.ExecuteFrameTimingDialog(durations));
  EXPECT_EQ(durations, (FrameDurations{250, 20, 250, 250, 250, 250, 250, 250, 250}));

  // Escape changes nothing; the boxes open with the times as they are.
  WhenShown<qt::FrameTimingDialog>([](qt::FrameTimingDialog& box) {
    EXPECT_EQ(box.Durations(), (FrameDurations{250, 20, 250, 250, 250, 250, 250, 250, 250}));
    Type(box, Qt::Key_Home);
    Type(box, Qt::Key_Escape);
  });
  EXPECT_FALSE(services.ExecuteFrameTimingDialog(durations));
  EXPECT_EQ(durations, (FrameDurations{250, 20, 250, 250, 250, 250, 250, 250, 250}));
}

TEST_F(ExportQtTest, CtrlEExportsTheStripsFramesThroughBothDialogs) {
  // Three frames of one coloured dot each, captured into the strip; three played.
  const Color colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
  for (int k = 0; k < 3; ++k) {
    form.Image3.Picture.FillBlack(0, 0, 32, 32);
    form.Image3.Picture.SetPixel(k, k, colours[k]);
    form.Image4MouseDown(MouseButton::Left, {}, 32 * k + 1, 1);
  }
  form.Click(form.N31);
  const std::string path = folder / "dots.webp";
  WhenShown<qt::ExportDialog>([path](qt::ExportDialog& box) {
    Type(box, Qt::Key_Down);
    EXPECT_EQ(box.Choices().what, What::Animation);
    Type(box, Qt::Key_Return);
    WhenShown<QFileDialog>([path](QFileDialog& files) {
      EXPECT_EQ(files.windowTitle(), "Export?");
      EXPECT_EQ(files.nameFilters(), (QStringList{"*.png (*.png)", "*.gif (*.gif)",
                                                  "*.webp (*.webp)", "*.bmp (*.bmp)"}));
      EXPECT_EQ(files.selectedNameFilter(), "*.gif (*.gif)") << "the first type an animation fits";
      auto* name = files.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, QString::fromStdString(path));
      QTest::keyClick(name, Qt::Key_Return);
    });
  });
  QTest::keyClick(&window->Canvas(), Qt::Key_E, Qt::ControlModifier);

  const PillowPicture shown = ReadWithPillow(path);
  ASSERT_EQ(shown.frames.size(), 3u);
  EXPECT_EQ(shown.loop, 0);
  for (int k = 0; k < 3; ++k) {
    const PillowFrame& frame = shown.frames[static_cast<std::size_t>(k)];
    EXPECT_EQ(frame.duration, 128);
    ASSERT_EQ(frame.width, 32);
    const std::uint8_t* dot = &frame.rgba[4 * static_cast<std::size_t>(k * 32 + k)];
    EXPECT_EQ(Rgb(dot[0], dot[1], dot[2]), colours[k]) << "frame " << k + 1;
    EXPECT_EQ(frame.rgba[4 * 33 * static_cast<std::size_t>((k + 1) % 3)], 0) << "frame " << k + 1;
  }
}

}  // namespace
}  // namespace quorvel::testing

#include <QBitmap>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <string>
#include <vector>

#include "qt/qt_services.h"
#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

// A cursor as rows of characters, one per device pixel: '.' transparent,
// '#' black, 'o' white, '?' anything else.
using TextPicture = std::vector<std::string>;

struct ExpectedCursor {
  TextPicture picture;  // 32 x 32
  QPoint hotSpot;
};

// Read here from the resource text, not through the program's parser. The
// pen's point '~' inverts the screen where a platform can; none of Qt's Linux
// platforms can, so it is black.
ExpectedCursor ReadCursorText(const char* name) {
  QFile file(QStringLiteral(QUORVEL_RES_DIR "/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
  const QStringList header = lines.value(0).split(' ');
  ExpectedCursor expected{TextPicture(32, std::string(32, '.')),
                          {header.value(1).toInt(), header.value(2).toInt()}};
  for (int y = 0; y < 32 && y + 1 < lines.size(); ++y) {
    const std::string row = lines[y + 1].toStdString();
    for (std::size_t x = 0; x < row.size() && x < 32; ++x) {
      expected.picture[y][x] = row[x] == '~' ? '#' : row[x];
    }
  }
  return expected;
}

TextPicture Scaled(const TextPicture& picture, int ratio) {
  TextPicture scaled;
  for (const std::string& row : picture) {
    std::string wide;
    for (const char c : row) wide.append(static_cast<std::size_t>(ratio), c);
    for (int i = 0; i < ratio; ++i) scaled.push_back(wide);
  }
  return scaled;
}

char Kind(QRgb argb) {
  if (qAlpha(argb) == 0) return '.';
  if (argb == 0xFF000000u) return '#';
  if (argb == 0xFFFFFFFFu) return 'o';
  return '?';
}

// The device pixels of a cursor as the window system gets them: its pixmap,
// or else its bitmap and mask (bit and mask set: black; mask alone: white;
// no mask: transparent).
TextPicture Shown(const QCursor& cursor) {
  TextPicture shown;
  if (!cursor.pixmap().isNull()) {
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      std::string row;
      for (int x = 0; x < image.width(); ++x) row += Kind(image.pixel(x, y));
      shown.push_back(row);
    }
    return shown;
  }
  const QImage bits = cursor.bitmap().toImage();
  const QImage mask = cursor.mask().toImage();
  for (int y = 0; y < bits.height(); ++y) {
    std::string row;
    for (int x = 0; x < bits.width(); ++x) {
      const bool bit = qGray(bits.pixel(x, y)) < 128;
      const bool masked = qGray(mask.pixel(x, y)) < 128;
      row += !masked ? '.' : bit ? '#' : 'o';
    }
    shown.push_back(row);
  }
  return shown;
}

std::string Joined(const TextPicture& picture) {
  std::string text;
  for (const std::string& row : picture) text += row + '\n';
  return text;
}

// Real services: the cursor must change under a pointer that does not move.
class CursorServices : public qt::QtServices {
 public:
  std::optional<std::string> DisplayDepthText() override { return "32"; }
};

class CursorQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.SetWindow(&window, &window.Canvas());
    form.FormCreate();
    window.Sync();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Canvas().setFocus();
  }

  void PointAt(QPoint at) {
    qt::FormCanvas& canvas = window.Canvas();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
  }

  // The canvas's device pixels per layout pixel; a run under a set scale
  // names the ratio it must reach, so that it cannot pass at 1 by mistake.
  int Ratio() {
    const int ratio = qRound(window.Canvas().devicePixelRatioF());
    const QByteArray wanted = qgetenv("QUORVEL_TEST_PIXEL_RATIO");
    if (!wanted.isEmpty()) {
      EXPECT_EQ(ratio, wanted.toInt());
    }
    return ratio;
  }

  void ExpectShows(const char* resource, const std::string& when) {
    const ExpectedCursor expected = ReadCursorText(resource);
    for (std::size_t y = 0; y < 32; ++y) {
      for (std::size_t x = 0; x < 32; ++x) {
        if (x >= 17 || y >= 16) {
          ASSERT_EQ(expected.picture[y][x], '.') << resource;
        }
      }
    }
    const int ratio = Ratio();
    const QCursor cursor = window.Canvas().cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << when;
    EXPECT_EQ(Joined(Shown(cursor)), Joined(Scaled(expected.picture, ratio))) << when;
    // The X11 plugin passes the hot spot to the server as it stands, so it is
    // given there in device pixels; elsewhere Qt scales it.
    const int hotScale = QGuiApplication::platformName() == "xcb" ? ratio : 1;
    EXPECT_EQ(cursor.hotSpot(), expected.hotSpot * hotScale) << when;
  }

  CursorServices services;
  TForm1 form{services};
  qt::FormWindow window{form};
};

TEST_F(CursorQtTest, EachCursorShowsItsPictureWhiteOnBlackOverTransparency) {
  PointAt({100, 100});
  ExpectShows("cursor_pen.txt", "over the zoom view");
  PointAt({50, 300});
  ExpectShows("cursor_spy.txt", "over the palette view");
  PointAt({100, 100});
  QTest::keyPress(&window.Canvas(), Qt::Key_Shift);
  ExpectShows("cursor_pain.txt", "Shift held over the zoom view");
}

// No pointer move between the keys: the shape changes under a resting pointer.
TEST_F(CursorQtTest, ShiftAndCtrlChangeTheZoomViewCursorUnderARestingPointer) {
  PointAt({100, 100});
  struct Step {
    bool press;
    Qt::Key key;
    const char* resource;
  };
  for (const Step& s : {Step{true, Qt::Key_Shift, "cursor_pain.txt"},
                        Step{true, Qt::Key_Control, "cursor_spy.txt"},
                        Step{false, Qt::Key_Control, "cursor_pen.txt"},
                        Step{true, Qt::Key_Control, "cursor_spy.txt"},
                        Step{false, Qt::Key_Control, "cursor_pen.txt"}}) {
    if (s.press) {
      QTest::keyPress(&window.Canvas(), s.key);
    } else {
      QTest::keyRelease(&window.Canvas(), s.key);
    }
    ExpectShows(s.resource, std::string(s.press ? "press " : "release ") + s.resource);
  }
}

// At any whole ratio each picture pixel is a ratio x ratio block, and the hot
// spot is where the platform wants it.
TEST(CursorConversionTest, ScalesByWholeBlocksWithTheHotSpotInTheAskedUnit) {
  QFile file(QStringLiteral(QUORVEL_RES_DIR "/cursor_pain.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  const CursorShape shape = ParseCursor(std::span(
      reinterpret_cast<const unsigned char*>(text.constData()), static_cast<std::size_t>(text.size())));
  const ExpectedCursor expected = ReadCursorText("cursor_pain.txt");
  for (const int ratio : {1, 2, 3}) {
    const QCursor device = qt::ToQCursor(shape, ratio, qt::HotSpotUnit::DevicePixels);
    EXPECT_EQ(Joined(Shown(device)), Joined(Scaled(expected.picture, ratio))) << ratio;
    EXPECT_EQ(device.pixmap().deviceIndependentSize(), QSizeF(32, 32)) << ratio;
    EXPECT_EQ(device.hotSpot(), expected.hotSpot * ratio) << ratio;
    const QCursor layout = qt::ToQCursor(shape, ratio, qt::HotSpotUnit::LayoutPixels);
    EXPECT_EQ(layout.hotSpot(), expected.hotSpot) << ratio;
  }
}

}  // namespace
}  // namespace quorvel::testing

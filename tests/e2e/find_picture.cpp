// find_picture SCREENSHOT PICTURE [X,Y,W,H]...: prints "X Y", the first place
// where PICTURE appears in SCREENSHOT pixel for pixel, leaving out the given
// rectangles of PICTURE; exits with 1 when it appears nowhere.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <cstdio>

namespace {

// Compares picture with the patch of screen of the same size at `at`. Pixels inside `ignored`,
// given in picture coordinates, may differ. The caller keeps the patch within screen.
bool MatchesAt(const QImage& screen, const QImage& picture, QPoint at, const QRegion& ignored) {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* want = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const auto* have = reinterpret_cast<const QRgb*>(screen.constScanLine(at.y() + y)) + at.x();
    for (int x = 0; x < picture.width(); ++x) {
      if (want[x] != have[x] && !ignored.contains(QPoint(x, y))) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: find_picture SCREENSHOT PICTURE [X,Y,W,H]...\n");
    return 2;
  }
  // Both images become RGB32, so each row reads as QRgb words whatever the files' own formats.
  const QImage screen = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
  const QImage picture = QImage(argv[2]).convertToFormat(QImage::Format_RGB32);
  if (screen.isNull() || picture.isNull()) {
    std::fprintf(stderr, "find_picture: cannot read the pictures\n");
    return 2;
  }
  QRegion ignored;
  for (int i = 3; i < argc; ++i) {
    const QStringList numbers = QString::fromLocal8Bit(argv[i]).split(',');
    // Arguments without exactly four comma-separated parts are skipped. A part that is no number
    // becomes 0 through toInt.
    if (numbers.size() == 4) {
      ignored += QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                       numbers[3].toInt());
    }
  }
  // The search goes row by row and left to right, so the topmost, then leftmost, match is printed.
  // A picture larger than the screen never enters the loop and gives 1.
  for (int y = 0; y + picture.height() <= screen.height(); ++y) {
    for (int x = 0; x + picture.width() <= screen.width(); ++x) {
      if (MatchesAt(screen, picture, {x, y}, ignored)) {
        std::printf("%d %d\n", x, y);
        return 0;
      }
    }
  }
  return 1;
}

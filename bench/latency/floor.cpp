// The floor of the latency benchmark: the least a Qt 6 widget does to show a
// click. A window of the editor's client size with a 256 x 256 grid of 8 x 8
// cells at (8, 8); a left press, and every move with the left button held,
// turns the cell under the pointer white and asks Qt to repaint that cell.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

namespace {

constexpr int kCell = 8;
constexpr int kCells = 32;
constexpr int kOrigin = 8;

class Cells : public QWidget {
 public:
  Cells() : cells_(kCells, kCells, QImage::Format_RGB32) {
    cells_.fill(Qt::black);
    setFixedSize(598, 374);
    setWindowTitle(QStringLiteral("quorvel-latency-floor"));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Mark(event->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() & Qt::LeftButton) Mark(event->position().toPoint());
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0, 128, 128));
    painter.drawImage(QRect(kOrigin, kOrigin, kCell * kCells, kCell * kCells), cells_);
  }

 private:
  void Mark(QPoint at) {
    if (at.x() < kOrigin || at.y() < kOrigin) return;
    const QPoint cell((at.x() - kOrigin) / kCell, (at.y() - kOrigin) / kCell);
    if (cell.x() >= kCells || cell.y() >= kCells) return;
    cells_.setPixel(cell, qRgb(255, 255, 255));
    update(kOrigin + cell.x() * kCell, kOrigin + cell.y() * kCell, kCell, kCell);
  }

  QImage cells_;
};

}  // namespace

// quorvel_latency_floor [X Y]: the window's top-left, in layout pixels
// (0, 0 by default), so that it can lie beside the editor's.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Cells window;
  window.move(argc == 3 ? std::atoi(argv[1]) : 0, argc == 3 ? std::atoi(argv[2]) : 0);
  window.show();
  return QApplication::exec();
}

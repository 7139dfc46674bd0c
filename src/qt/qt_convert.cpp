#include "qt/qt_convert.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <algorithm>
#include <cstring>

namespace quorvel::qt {

QImage ToQImage(const Surface& surface) {
  QImage image(surface.Width(), surface.Height(), QImage::Format_RGB32);
  CopyToQImage(surface, std::nullopt, image.rect(), image);
  return image;
}

namespace {

// One row of surface pixels as device pixels, each `scale` times. The common
// cases keep loops of their own that the compiler vectorises.
void ConvertRow(const Color* in, int width, std::optional<Color> transparent, int scale,
                QRgb* out) {
  if (scale == 1 && !transparent) {
    for (int x = 0; x < width; ++x) out[x] = 0xFF000000u | in[x];
    return;
  }
  if (scale == 2 && !transparent) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = 0xFF000000u | in[x];
      out[2 * x] = pixel;
      out[2 * x + 1] = pixel;
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    const QRgb pixel = transparent && in[x] == *transparent ? 0u : 0xFF000000u | in[x];
    std::fill_n(out + x * scale, scale, pixel);
  }
}

}  // namespace

void CopyToQImage(const Surface& surface, std::optional<Color> transparent, const QRect& rect,
                  QImage& image, int scale) {
  const QRect part = rect & QRect(0, 0, image.width() / scale, image.height() / scale);
  if (part.isEmpty()) return;
  const auto bytes = static_cast<std::size_t>(part.width() * scale) * sizeof(QRgb);
  // The image is made writable once, not once a row.
  const auto stride = static_cast<std::size_t>(image.bytesPerLine());
  uchar* const bits = image.bits();
  const auto deviceRow = [&](int row) {
    return reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(row) * stride) +
           part.left() * scale;
  };
  for (int y = part.top(); y <= part.bottom(); ++y) {
    QRgb* out = deviceRow(y * scale);
    ConvertRow(surface.Row(y) + part.left(), part.width(), transparent, scale, out);
    // The other device rows of this pixel row are the same.
    for (int copy = 1; copy < scale; ++copy) std::memcpy(deviceRow(y * scale + copy), out, bytes);
  }
}

QIcon ToQIcon(const Surface& picture) {
  const QImage image = ToQImage(picture);
  QIcon icon;
  // One exact picture for every whole scale, so that the icon is never
  // resampled by a fraction.
  for (int scale = 1; scale <= kMaxScale; ++scale) {
    icon.addPixmap(QPixmap::fromImage(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation)));
  }
  return icon;
}

Surface FromQImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Surface surface(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    Color* out = surface.Row(y);
    for (int x = 0; x < rgb.width(); ++x) out[x] = in[x] & 0xFFFFFFu;
  }
  return surface;
}

QCursor ToQCursor(const CursorShape& shape, int ratio, HotSpotUnit unit) {
  // An ARGB picture rather than a bitmap and mask: it scales, and no colour
  // table decides which bit value is black. Qt has no inverting pixel outside
  // Windows (on X11 a bitmap's inverting pixel comes out transparent), so the
  // inverting pixel is black.
  const int size = CursorShape::kSize * ratio;
  QImage picture(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < size; ++x) {
      switch (shape.At(x / ratio, y / ratio)) {
        case CursorShape::Pixel::Transparent: out[x] = 0; break;
        case CursorShape::Pixel::White: out[x] = 0xFFFFFFFFu; break;
        case CursorShape::Pixel::Black:
        case CursorShape::Pixel::Invert: out[x] = 0xFF000000u; break;
      }
    }
  }
  QPixmap pixmap = QPixmap::fromImage(picture);
  pixmap.setDevicePixelRatio(ratio);
  const int hotScale = unit == HotSpotUnit::DevicePixels ? ratio : 1;
  return QCursor(pixmap, shape.HotX * hotScale, shape.HotY * hotScale);
}

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

HotSpotUnit CursorHotSpotUnit() {
  // The X11 plugin hands the hot spot to the server unscaled; Wayland scales
  // it with the picture's pixel ratio.
  return OnX11() ? HotSpotUnit::DevicePixels : HotSpotUnit::LayoutPixels;
}

int VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Alt: return vk::kMenu;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

ShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState s;
  s.Shift = modifiers.testFlag(Qt::ShiftModifier);
  s.Ctrl = modifiers.testFlag(Qt::ControlModifier);
  s.Alt = modifiers.testFlag(Qt::AltModifier);
  s.Left = buttons.testFlag(Qt::LeftButton);
  s.Right = buttons.testFlag(Qt::RightButton);
  s.Middle = buttons.testFlag(Qt::MiddleButton);
  return s;
}

MouseButton ButtonFrom(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
  }
}

}  // namespace quorvel::qt

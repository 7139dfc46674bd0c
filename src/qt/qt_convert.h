#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <optional>

#include "core/surface.h"
#include "platform/cursor_shape.h"
#include "platform/input.h"

class QKeyEvent;
class QMouseEvent;

namespace quorvel::qt {

QImage ToQImage(const Surface& surface);
// The largest whole number of device pixels a pixel that the window is drawn at.
constexpr int kMaxScale = 4;

// Writes the part `rect` of the surface into `image`, which has the surface's
// size times `scale` and 32 bits a pixel; each pixel becomes a square of
// scale x scale device pixels. Opaque pixels, except that with `transparent`
// given, pixels of that colour become fully transparent (all bits 0, the same
// with alpha premultiplied or not).
void CopyToQImage(const Surface& surface, std::optional<Color> transparent, const QRect& rect,
                  QImage& image, int scale = 1);
// The picture as an icon, with an exact enlargement for every whole scale.
QIcon ToQIcon(const Surface& picture);
// Reads any QImage as opaque RGB pixels.
Surface FromQImage(const QImage& image);

// Which window system Qt runs on: X11 (the xcb plugin), Wayland (any of its
// plugins).
bool OnX11();
bool OnWayland();

// Where a platform expects a cursor's hot spot: in device pixels, or in the
// layout's pixels that it scales itself.
enum class HotSpotUnit { DevicePixels, LayoutPixels };
HotSpotUnit CursorHotSpotUnit();
// The cursor at `ratio` device pixels per layout pixel, each picture pixel a
// ratio x ratio block, never smoothed.
QCursor ToQCursor(const CursorShape& shape, int ratio, HotSpotUnit unit);

// The virtual-key code of a key, 0 for keys the editor has no code for.
int VirtualKey(const QKeyEvent& event);
ShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
MouseButton ButtonFrom(Qt::MouseButton button);

}  // namespace quorvel::qt

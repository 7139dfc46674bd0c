#pragma once

#include <QCursor>
#include <QImage>
#include <optional>

#include "core/surface.h"
#include "platform/cursor_shape.h"
#include "platform/input.h"

class QKeyEvent;
class QMouseEvent;

namespace quorvel::qt {

QImage ToQImage(const Surface& surface);
// Writes the part `rect` of the surface into `image`, which has the surface's
// size and 32 bits a pixel: opaque pixels, except that with `transparent`
// given, pixels of that colour become fully transparent (all bits 0, the same
// with alpha premultiplied or not).
void CopyToQImage(const Surface& surface, std::optional<Color> transparent, const QRect& rect,
                  QImage& image);
// Reads any QImage as opaque RGB pixels.
Surface FromQImage(const QImage& image);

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

#pragma once

#include <QCursor>
#include <QImage>

#include "core/surface.h"
#include "platform/cursor_shape.h"
#include "platform/input.h"

class QKeyEvent;
class QMouseEvent;

namespace quorvel::qt {

QImage ToQImage(const Surface& surface);
// Pixels of `transparent` become fully transparent.
QImage ToQImageKeyed(const Surface& surface, Color transparent);
// Reads any QImage as opaque RGB pixels.
Surface FromQImage(const QImage& image);

QCursor ToQCursor(const CursorShape& shape);

// The virtual-key code of a key, 0 for keys the editor has no code for.
int VirtualKey(const QKeyEvent& event);
ShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
MouseButton ButtonFrom(Qt::MouseButton button);

}  // namespace quorvel::qt

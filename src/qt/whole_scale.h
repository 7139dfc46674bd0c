#pragma once

#include <QString>
#include <optional>

namespace quorvel::qt {

// Makes the window system draw the window at a whole number of device pixels
// a layout pixel, so that no picture is ever resampled by a fraction: the
// desktop's factor rounded to the nearest whole number (a half rounds up), at
// least 1, or `scale` when given. Call before the application object exists.
void UseWholeScale(std::optional<int> scale);

// A scale factor as QT_SCALE_FACTOR gives it, rounded the same way; text that
// is no number stays as it is, for the window system to judge.
QString WholeFactor(const QString& factor);
// QT_SCREEN_SCALE_FACTORS ("f;f;..." or "name=f;...") with every factor rounded.
QString WholeScreenFactors(const QString& factors);

}  // namespace quorvel::qt

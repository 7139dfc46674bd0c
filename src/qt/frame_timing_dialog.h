#pragma once

#include <QDialog>
#include <array>

#include "core/frame_durations.h"

class QSpinBox;

namespace quorvel::qt {

// How long each of the strip's nine frames shows, in milliseconds, with one
// more box that sets all nine at once; Alt with a frame's number goes to it.
class FrameTimingDialog : public QDialog {
  Q_OBJECT

 public:
  FrameTimingDialog(QWidget* parent, const FrameDurations& durations);

  // The times as the dialog shows them now.
  FrameDurations Durations() const;

 private:
  std::array<QSpinBox*, kStripFrames> frames_{};
  QSpinBox* all_ = nullptr;
};

}  // namespace quorvel::qt

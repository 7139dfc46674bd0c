/*
 * Builds a dialog with one spin box per strip frame and one "All frames" box whose Set button
 * copies its value into every frame box. Each frame row's label carries its number as a mnemonic.
 * Durations reads the frame boxes back in index order; the "All frames" box itself is never
 * returned.
 */
#include "qt/frame_timing_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvel::qt {

namespace {

// Every duration box shares the kMinFrameDuration to kMaxFrameDuration range, and the starting
// value goes through ClampFrameDuration before it is set.
QSpinBox* DurationBox(int milliseconds) {
  auto* box = new QSpinBox;
  box->setRange(kMinFrameDuration, kMaxFrameDuration);
  box->setValue(ClampFrameDuration(milliseconds));
  box->setSuffix(QObject::tr(" ms"));
  return box;
}

}  // namespace

FrameTimingDialog::FrameTimingDialog(QWidget* parent, const FrameDurations& durations)
    : QDialog(parent) {
  setWindowTitle(tr("Frame timing"));
  auto* form = new QFormLayout;
  for (int k = 0; k < kStripFrames; ++k) {
    // A reference into frames_, so the box made on the next line is stored in its slot directly.
    QSpinBox*& box = frames_[static_cast<std::size_t>(k)];
    box = DurationBox(durations[static_cast<std::size_t>(k)]);
    // The "&" makes the frame's number its mnemonic: for k = 2 the label reads "Frame 3:" and
    // Alt+3 moves focus to its buddy box.
    auto* label = new QLabel(tr("Frame &%1:").arg(k + 1));
    label->setBuddy(box);
    form->addRow(label, box);
  }

  // The shared box starts at the first frame's duration.
  all_ = DurationBox(durations.front());
  auto* setAll = new QPushButton(tr("&Set"));
  // Without this, Set could become the dialog's default button, and Enter would copy the shared
  // value over every frame instead of reaching OK.
  setAll->setAutoDefault(false);
  connect(setAll, &QPushButton::clicked, this, [this] {
    for (QSpinBox* box : frames_) box->setValue(all_->value());
  });
  auto* allRow = new QHBoxLayout;
  allRow->addWidget(all_);
  allRow->addWidget(setAll);
  auto* allLabel = new QLabel(tr("&All frames:"));
  allLabel->setBuddy(all_);
  form->addRow(allLabel, allRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  frames_.front()->setFocus();
}

FrameDurations FrameTimingDialog::Durations() const {
  FrameDurations durations{};
  // The boxes are read in the same order they were filled from `durations`, so index k
  // round-trips.
  for (std::size_t k = 0; k < durations.size(); ++k) durations[k] = frames_[k]->value();
  return durations;
}

}  // namespace quorvel::qt

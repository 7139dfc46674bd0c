/*
 * Builds the recovery dialog: a list with one row per RecoveryRow, showing its picture enlarged by
 * a whole number of device pixels and its name, change time and steps, above Restore, Discard and
 * Close. Restore, Discard and activating a row all go through Choose, which records the action
 * with the current row's index and accepts. Close rejects, so the choice stays as it was.
 */
#include "qt/recovery_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "journal/left_work.h"
#include "qt/qt_convert.h"

namespace quorvel::qt {

namespace {

// The picture at a whole number of device pixels a pixel, so that the
// screen shows it without smoothing at any scale.
QPixmap CrispPixmap(const Surface& picture, qreal deviceRatio) {
  // The ratio is rounded up, so 1.5 gives 2 and 1.0 gives 1. The clamp keeps the scale between 1
  // and kMaxScale.
  const int scale = std::clamp(static_cast<int>(std::ceil(deviceRatio)), 1, kMaxScale);
  QImage image = ToQImage(picture).scaled(picture.Width() * scale, picture.Height() * scale,
                                          Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // At scale 2, a 16x16 picture becomes 32x32 device pixels, yet with this ratio it still lays out
  // as 16x16.
  image.setDevicePixelRatio(scale);
  return QPixmap::fromImage(image);
}

}  // namespace

RecoveryDialog::RecoveryDialog(QWidget* parent, const std::vector<RecoveryRow>& rows)
    : QDialog(parent) {
  setWindowTitle(tr("Recover unsaved work"));
  auto* text = new QLabel(tr("Unsaved work left when the editor ended, newest first:"));
  list_ = new QListWidget;
  list_->setIconSize(QSize(kLeftPictureSide, kLeftPictureSide));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const RecoveryRow& row : rows) {
    auto* item = new QListWidgetItem(
        QIcon(CrispPixmap(row.picture, devicePixelRatioF())),
        QString::fromStdString(row.name + "\n" + row.changed + "  ·  " + row.steps));
    list_->addItem(item);
  }
  list_->setCurrentRow(0);
  text->setBuddy(list_);

  auto* buttons = new QDialogButtonBox;
  restore_ = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
  discard_ = buttons->addButton(tr("&Discard"), QDialogButtonBox::DestructiveRole);
  close_ = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
  restore_->setDefault(true);
  connect(restore_, &QPushButton::clicked, this, [this] { Choose(RecoveryChoice::Action::Restore); });
  connect(discard_, &QPushButton::clicked, this, [this] { Choose(RecoveryChoice::Action::Discard); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemActivated, this,
          [this] { Choose(RecoveryChoice::Action::Restore); });
  // With no rows, no row is current, so Choose would return early anyway. Disabling the buttons
  // shows that.
  const bool any = !rows.empty();
  restore_->setEnabled(any);
  discard_->setEnabled(any);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  list_->setFocus();
}

void RecoveryDialog::Choose(RecoveryChoice::Action action) {
  const int row = list_->currentRow();
  // With no current row, the dialog stays open and the choice is left unchanged.
  if (row < 0) return;
  // Items were added in the order of `rows`, so the row index points into that vector.
  choice_ = {action, static_cast<std::size_t>(row)};
  accept();
}

}  // namespace quorvel::qt

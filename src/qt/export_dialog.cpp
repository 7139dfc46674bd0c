#include "qt/export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvel::qt {

namespace {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 16;

}  // namespace

ExportDialog::ExportDialog(QWidget* parent, const ExportChoices& choices)
    : QDialog(parent), frameCount_(choices.frameCount) {
  setWindowTitle(tr("Export"));
  const QString frames = tr("frames 1 to %1").arg(frameCount_);
  sheet_ = new QRadioButton(tr("The &sheet"));
  animation_ = new QRadioButton(tr("The &animation (%1, 128 ms each, looping)").arg(frames));
  strip_ = new QRadioButton(tr("A sprite s&trip (%1 side by side)").arg(frames));
  auto* what = new QButtonGroup(this);
  for (QRadioButton* button : {sheet_, animation_, strip_}) what->addButton(button);
  // The arrow keys move the choice from where the keyboard starts.
  QRadioButton* chosen = choices.what == ExportChoices::What::Animation     ? animation_
                         : choices.what == ExportChoices::What::SpriteStrip ? strip_
                                                                            : sheet_;
  chosen->setChecked(true);
  chosen->setFocus();

  scale_ = new QSpinBox;
  scale_->setRange(kMinScale, kMaxScale);
  scale_->setValue(std::clamp(choices.scale, kMinScale, kMaxScale));
  scale_->setSuffix(tr(" x"));
  transparentBlack_ = new QCheckBox(tr("&Black is transparent"));
  transparentBlack_->setChecked(choices.transparentBlack);
  indexed_ = new QCheckBox(tr("&Indexed colours, in the palette's order (.png, .bmp)"));
  indexed_->setChecked(choices.indexed);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("&Export..."));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  for (QRadioButton* button : {sheet_, animation_, strip_}) layout->addWidget(button);
  auto* form = new QFormLayout;
  auto* scaleLabel = new QLabel(tr("S&cale (pixels a dot):"));
  scaleLabel->setBuddy(scale_);
  form->addRow(scaleLabel, scale_);
  layout->addLayout(form);
  layout->addWidget(transparentBlack_);
  layout->addWidget(indexed_);
  layout->addWidget(buttons);
}

ExportChoices ExportDialog::Choices() const {
  ExportChoices choices;
  choices.what = animation_->isChecked() ? ExportChoices::What::Animation
                 : strip_->isChecked()   ? ExportChoices::What::SpriteStrip
                                         : ExportChoices::What::Sheet;
  choices.scale = scale_->value();
  choices.transparentBlack = transparentBlack_->isChecked();
  choices.frameCount = frameCount_;
  choices.indexed = indexed_->isChecked();
  return choices;
}

}  // namespace quorvel::qt

/*
 * Builds the export dialog's controls from an ExportChoices and reads them back into one through
 * Choices(). The frame count, frame time, edit size and offered tile size come from the
 * constructor and are returned unchanged. EnableDataChoices runs on every toggle of the three
 * radio buttons and the data box. It keeps the format and tile-size rows usable only when they
 * matter.
 */
#include "qt/export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "io/gif/gif_codec.h"

namespace quorvel::qt {

namespace {

// A scale outside this range is clamped when shown: 20 opens as 16.
constexpr int kMinScale = 1;
constexpr int kMaxScale = 16;

using Data = ExportChoices::Data;
// The data formats in the order the dialog lists them.
constexpr Data kDataFormats[] = {Data::JsonArray, Data::JsonHash, Data::TiledTileset};
// An edit size not in this list finds no item, and the tile size falls back to the first one, 8 x
// 8.
constexpr int kTileSizes[] = {8, 16, 32};

}  // namespace

ExportDialog::ExportDialog(QWidget* parent, const ExportChoices& choices)
    : QDialog(parent),
      frameCount_(choices.frameCount),
      frameMilliseconds_(choices.frameMilliseconds),
      offeredTile_(choices.tileSize),
      editSize_(choices.editSize) {
  setWindowTitle(tr("Export"));
  const QString frames = tr("frames 1 to %1").arg(frameCount_);
  // A time of 0 or less means the frames keep their own durations.
  const QString pace = frameMilliseconds_ > 0 ? tr("%1 ms each").arg(frameMilliseconds_)
                                              : tr("each for its own time");
  sheet_ = new QRadioButton(tr("The &sheet"));
  // A GIF counts in hundredths of a second: say when it cannot hold the time.
  const int inGif = GifDelay(frameMilliseconds_) * 10;
  // The note appears only for one shared time that the GIF delay, taken back to milliseconds, does
  // not give back exactly.
  const QString held = frameMilliseconds_ > 0 && inGif != frameMilliseconds_
                           ? tr("; %1 ms in a GIF").arg(inGif)
                           : QString();
  animation_ = new QRadioButton(tr("The &animation (%1, %2, looping%3)").arg(frames, pace, held));
  strip_ = new QRadioButton(tr("A sprite s&trip (%1 side by side)").arg(frames));
  auto* what = new QButtonGroup(this);
  for (QRadioButton* button : {sheet_, animation_, strip_}) what->addButton(button);
  // The arrow keys move the choice from where the keyboard starts.
  QRadioButton* chosen = choices.what == ExportChoices::What::Animation     ? animation_
                         : choices.what == ExportChoices::What::SpriteStrip ? strip_
                                                                            : sheet_;
  chosen->setChecked(true);
  // Focus goes to the checked button, so the arrows start from the current choice.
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
  // The Ok role is kept under the new text, so Enter still accepts.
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
  AddDataRows(*layout, choices);
  layout->addWidget(buttons);
}

void ExportDialog::AddDataRows(QVBoxLayout& layout, const ExportChoices& choices) {
  data_ = new QCheckBox(tr("Write sprite-sheet &data"));
  // The box is ticked for any data choice but None.
  data_->setChecked(choices.data != Data::None);
  dataFormat_ = new QComboBox;
  dataFormat_->addItems({tr("JSON array"), tr("JSON hash"), tr("Tiled tileset")});
  // With no data chosen, the format list still shows JSON hash, the format the user gets on
  // ticking the box.
  const Data shown = choices.data == Data::None ? Data::JsonHash : choices.data;
  dataFormat_->setCurrentIndex(
      static_cast<int>(std::find(std::begin(kDataFormats), std::end(kDataFormats), shown) -
                       std::begin(kDataFormats)));
  tileSize_ = new QComboBox;
  for (const int side : kTileSizes) tileSize_->addItem(tr("%1 x %1").arg(side), side);
  // A tile size of 0 follows the edit size: 0 with edit size 16 selects 16 x 16.
  const int tile = choices.tileSize != 0 ? choices.tileSize : choices.editSize;
  // findData gives -1 for a size not listed; that becomes index 0.
  tileSize_->setCurrentIndex(std::max(0, tileSize_->findData(tile)));

  auto* row = new QHBoxLayout;
  row->addWidget(data_);
  row->addWidget(dataFormat_);
  layout.addLayout(row);
  auto* form = new QFormLayout;
  auto* tileLabel = new QLabel(tr("Tile si&ze of the sheet:"));
  tileLabel->setBuddy(tileSize_);
  form->addRow(tileLabel, tileSize_);
  layout.addLayout(form);
  for (QRadioButton* button : {sheet_, animation_, strip_}) {
    connect(button, &QRadioButton::toggled, this, &ExportDialog::EnableDataChoices);
  }
  connect(data_, &QCheckBox::toggled, this, &ExportDialog::EnableDataChoices);
  // Called once here so the rows start enabled or greyed out to match the initial choices.
  EnableDataChoices();
}

void ExportDialog::EnableDataChoices() {
  dataFormat_->setEnabled(data_->isChecked());
  // The tile size is used only when the sheet itself is exported with data.
  tileSize_->setEnabled(data_->isChecked() && sheet_->isChecked());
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
  // The combo index maps back through kDataFormats, the inverse of the lookup in AddDataRows.
  choices.data = data_->isChecked() ? kDataFormats[dataFormat_->currentIndex()] : Data::None;
  const int tile = tileSize_->currentData().toInt();
  // Left at the edit size it offered, the tile size goes on following it.
  choices.tileSize = offeredTile_ == 0 && tile == editSize_ ? 0 : tile;
  choices.editSize = editSize_;
  choices.frameMilliseconds = frameMilliseconds_;
  return choices;
}

}  // namespace quorvel::qt

#pragma once

#include <QDialog>

#include "platform/export_choices.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace quorvel::qt {

// The export dialog: what to export, the scale, transparent black, indexed
// colours and the sprite-sheet data written beside the picture, every one
// reachable from the keyboard (Alt with the underlined letter, Tab, the
// arrows within the choice of what, Enter to export, Escape to cancel).
class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(QWidget* parent, const ExportChoices& choices);

  // The choices as the dialog shows them now.
  ExportChoices Choices() const;

 private:
  int frameCount_;
  int frameMilliseconds_;
  QRadioButton* sheet_;
  QRadioButton* animation_;
  QRadioButton* strip_;
  QSpinBox* scale_;
  QCheckBox* transparentBlack_;
  QCheckBox* indexed_;
  QCheckBox* data_;
  QComboBox* dataFormat_;
  QComboBox* tileSize_;
  int offeredTile_;  // 0 when the tile size shown is the edit size, not yet chosen
  int editSize_;

  void AddDataRows(QVBoxLayout& layout, const ExportChoices& choices);
  // The data's format while data is asked for; the tile size for the sheet's.
  void EnableDataChoices();
};

}  // namespace quorvel::qt

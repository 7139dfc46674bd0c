#pragma once

#include <QDialog>

#include "platform/export_choices.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace quorvel::qt {

// The export dialog: what to export, the scale, transparent black and indexed
// colours, every
// one reachable from the keyboard (Alt with the underlined letter, Tab, the
// arrows within the choice of what, Enter to export, Escape to cancel).
class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(QWidget* parent, const ExportChoices& choices);

  // The choices as the dialog shows them now.
  ExportChoices Choices() const;

 private:
  int frameCount_;
  QRadioButton* sheet_;
  QRadioButton* animation_;
  QRadioButton* strip_;
  QSpinBox* scale_;
  QCheckBox* transparentBlack_;
  QCheckBox* indexed_;
};

}  // namespace quorvel::qt

#pragma once

#include <QDialog>
#include <vector>

#include "platform/recovery_rows.h"

class QListWidget;
class QPushButton;

namespace quorvel::qt {

// The unsaved work editors left: one row each, its sheet as it was left
// (never smoothed), its name, when it last changed and its steps; Restore,
// Discard and Close, all from the keyboard too (Enter restores the row
// chosen, Escape closes).
class RecoveryDialog : public QDialog {
  Q_OBJECT

 public:
  RecoveryDialog(QWidget* parent, const std::vector<RecoveryRow>& rows);

  // What the user chose; Close until a button chose otherwise.
  RecoveryChoice Choice() const { return choice_; }

  QListWidget* Rows() const { return list_; }
  QPushButton* RestoreButton() const { return restore_; }
  QPushButton* DiscardButton() const { return discard_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  void Choose(RecoveryChoice::Action action);

  QListWidget* list_;
  QPushButton* restore_;
  QPushButton* discard_;
  QPushButton* close_;
  RecoveryChoice choice_;
};

}  // namespace quorvel::qt

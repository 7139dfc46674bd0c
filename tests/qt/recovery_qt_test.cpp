/*
 * Tests the dialog that offers unsaved work for recovery. TwoRows builds two sample rows; the
 * first test checks that each row shows its name, time, steps and an icon whose pixels are scaled
 * without blending. The second test clicks each button on a chosen row and reads back the reported
 * action, row and dialog result. The last one runs the dialog modally through QtServices and
 * drives it from the keyboard with a polling timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "qt/qt_convert.h"
#include "qt/qt_services.h"
#include "qt/recovery_dialog.h"

namespace quorvel::testing {
namespace {

// Two pieces of left work: a sheet's picture with a white diagonal, and a
// small one half red.
std::vector<RecoveryRow> TwoRows() {
  // The white line on black means any blending while scaling would show up as grey pixels beside
  // it.
  Surface diagonal(80, 80);
  for (int i = 0; i < 80; ++i) diagonal.SetPixel(i, i, kWhite);
  Surface small(16, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 8; ++x) small.SetPixel(x, y, Rgb(255, 0, 0));
  }
  // The first row is the one the dialog is expected to select at the start.
  return {{"2026-03-04 10:15", "sprites.bmp", "12 steps", diagonal},
          {"2026-03-01 09:00", "untitled", "1 step", small}};
}

// The icon as the screen gets it, pixel by pixel: each picture pixel a whole
// square of device pixels, never a blend.
void ExpectCrisp(const QIcon& icon, const Surface& picture, qreal ratio) {
  // The pixmap is asked for at the picture's size in layout pixels; at ratio 2, an 80 x 80 picture
  // comes back as 160 x 160 device pixels.
  const QImage shown =
      icon.pixmap(QSize(picture.Width(), picture.Height()), ratio).toImage().convertToFormat(QImage::Format_RGB32);
  // The scale is taken from the width, and the height must agree with it, so the icon is not
  // stretched.
  const int scale = shown.width() / picture.Width();
  ASSERT_GE(scale, 1);
  ASSERT_EQ(shown.height(), picture.Height() * scale);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      // Alpha is masked off. At scale 2, device pixel (5, 3) must equal picture pixel (2, 1).
      ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, picture.GetPixel(x / scale, y / scale))
          << "at " << x << ", " << y;
    }
  }
}

TEST(RecoveryQtTest, EachRowShowsItsPictureNameTimeAndSteps) {
  const std::vector<RecoveryRow> rows = TwoRows();
  qt::RecoveryDialog box(nullptr, rows);
  EXPECT_EQ(box.windowTitle(), "Recover unsaved work");
  ASSERT_EQ(box.Rows()->count(), 2);
  for (int i = 0; i < 2; ++i) {
    const QString text = box.Rows()->item(i)->text();
    const RecoveryRow& row = rows[static_cast<std::size_t>(i)];
    for (const std::string& part : {row.name, row.changed, row.steps}) {
      EXPECT_TRUE(text.contains(QString::fromStdString(part))) << text.toStdString();
    }
    ExpectCrisp(box.Rows()->item(i)->icon(), row.picture, box.devicePixelRatioF());
  }
  EXPECT_EQ(box.Rows()->currentRow(), 0) << "the newest is chosen to start with";
  EXPECT_EQ(box.RestoreButton()->text(), "&Restore");
  EXPECT_EQ(box.DiscardButton()->text(), "&Discard");
  EXPECT_EQ(box.CloseButton()->text(), "&Close");
}

TEST(RecoveryQtTest, EachButtonAnswersForTheRowChosen) {
  using Action = RecoveryChoice::Action;
  struct Case {
    int row;
    std::function<QPushButton*(qt::RecoveryDialog&)> button;
    Action action;
  };
  // Restore on both rows, then Discard and Close on the second row.
  const Case cases[] = {
      {0, &qt::RecoveryDialog::RestoreButton, Action::Restore},
      {1, &qt::RecoveryDialog::RestoreButton, Action::Restore},
      {1, &qt::RecoveryDialog::DiscardButton, Action::Discard},
      {1, &qt::RecoveryDialog::CloseButton, Action::Close},
  };
  for (const Case& c : cases) {
    // A fresh dialog for each case, so no earlier choice or result carries over.
    qt::RecoveryDialog box(nullptr, TwoRows());
    box.Rows()->setCurrentRow(c.row);
    QTest::mouseClick(c.button(box), Qt::LeftButton);
    EXPECT_EQ(box.Choice().action, c.action);
    // A Close has no row to check.
    if (c.action != Action::Close) {
      EXPECT_EQ(box.Choice().row, static_cast<std::size_t>(c.row));
    }
    EXPECT_EQ(box.result(), c.action == Action::Close ? QDialog::Rejected : QDialog::Accepted);
  }
}

// Through the editor's services, from the keyboard as a person works it:
// the second row and Enter restores it; Escape closes with nothing chosen.
TEST(RecoveryQtTest, TheServicesShowTheDialogAndReturnTheChoice) {
  qt::QtServices services;
  for (const bool escape : {false, true}) {
    // ExecuteRecoveryDialog blocks in its modal loop, so a timer firing inside that loop every 10
    // ms finds the dialog once it is shown. It stops and deletes itself so that it acts only once
    // in each round.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, escape] {
      auto* box = qobject_cast<qt::RecoveryDialog*>(QApplication::activeModalWidget());
      // Before the dialog appears there is no visible modal box to act on, so the timer waits for
      // the next tick.
      if (box == nullptr || !box->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      if (escape) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      // Down moves the selection from row 0 to row 1, and Return restores it.
      QTest::keyClick(box->Rows(), Qt::Key_Down);
      QTest::keyClick(box->Rows(), Qt::Key_Return);
    });
    poll->start(10);
    const RecoveryChoice choice = services.ExecuteRecoveryDialog(TwoRows());
    if (escape) {
      EXPECT_EQ(choice.action, RecoveryChoice::Action::Close);
    } else {
      EXPECT_EQ(choice.action, RecoveryChoice::Action::Restore);
      EXPECT_EQ(choice.row, 1u);
    }
  }
}

}  // namespace
}  // namespace quorvel::testing

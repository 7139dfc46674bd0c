#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/tform1.h"
#include "qt/qt_services.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// Works the save dialog as a user would once it is up: `downs` presses of the
// Down key in the file type list, a name typed over the one shown, Enter.
void AnswerTheDialog(int downs, const QString& name) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, downs, name] {
    auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll->deleteLater();
    auto* types = box->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* edit = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(types, nullptr);
    ASSERT_NE(edit, nullptr);
    for (int i = 0; i < downs; ++i) QTest::keyClick(types, Qt::Key_Down);
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  poll->start(10);
}

// A name typed without an extension takes that of the file type chosen;
// the type that offers both keeps the dialog's own default.
TEST(SaveDialogQtTest, ANameWithoutExtensionTakesTheChosenFileTypesExtension) {
  struct Case {
    int downs;
    const char* type;
    const char* saved;
  };
  const Case cases[] = {
      {0, "*.bmp (*.bmp)", "seven.bmp"},
      {1, "*.png (*.png)", "seven.png"},
      {2, "*.bmp, *.png (*.bmp *.png)", "seven.bmp"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    qt::QtServices services;
    TForm1 form(services);
    form.FormCreate();
    form.SaveDialog1.FileName = folder / "start.bmp";
    AnswerTheDialog(c.downs, QStringLiteral("seven"));
    ASSERT_TRUE(form.SaveDialog1.Execute()) << c.type;
    EXPECT_EQ(form.SaveDialog1.FileName, folder / c.saved) << c.type;
  }
}

}  // namespace
}  // namespace quorvel::testing

/*
 * Opens the editor on Qt's real services and checks the Help window that F1 brings up and the text
 * of the About box. The fixture creates the form, wraps it in a window, places that window on a
 * screen of the wanted scale and only then shows it; a subclass sets that scale from its
 * constructor. The About test compares each library line with the version the package manager
 * reports, cut to its upstream part, and with the version the program's own binary prints.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/tform1.h"
#include "on_screen.h"
#include "qt/form_window.h"
#include "qt/help_window.h"
#include "qt/qt_services.h"

namespace quorvel::testing {
namespace {

// The editor on the real services, whose Help window and About box are Qt's.
class HelpQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.FormCreate();
    window = std::make_unique<qt::FormWindow>(form);
    services.SetWindow(window.get(), &window->Canvas());
    // Placement comes before show so that the window is first exposed on a screen of the asked
    // scale; the test fails here when no such screen exists.
    ASSERT_TRUE(PlaceOnScreenOfScale(*window, scale)) << "no screen of scale " << scale;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->Canvas().setFocus();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&window->Canvas(), key, modifiers);
  }

  // The first line under `section` whose first column is `input`, as "input|caption|description".
  static QString Row(const QTreeWidget& tree, const QString& section, const QString& input) {
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* heading = tree.topLevelItem(i);
      // Headings match by prefix, so the section name need only begin the heading's text.
      if (!heading->text(0).startsWith(section)) continue;
      for (int j = 0; j < heading->childCount(); ++j) {
        const QTreeWidgetItem* line = heading->child(j);
        if (line->text(0) == input) return line->text(0) + "|" + line->text(1) + "|" + line->text(2);
      }
    }
    // Returns an empty string when no heading or line matches, so the caller's comparison fails.
    return {};
  }

  qt::QtServices services;
  TForm1 form{services};
  std::unique_ptr<qt::FormWindow> window;
  int scale = 1;  // of the screen the editor is shown on; set before SetUp
};

class HelpQtTestAtScale2 : public HelpQtTest {
 protected:
  // Set in the constructor because gtest builds the fixture before it calls SetUp, which reads
  // scale.
  HelpQtTestAtScale2() { scale = 2; }
};

// Drawn at the editor's scale, on the editor's screen.
TEST_F(HelpQtTestAtScale2, TheListOpensOnTheEditorsScreen) {
  Key(Qt::Key_F1);
  // The Help window is made a child of the editor window, which is how the test finds it.
  const QList<qt::HelpWindow*> opened = window->findChildren<qt::HelpWindow*>();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.front()->screen(), window->screen());
  EXPECT_EQ(opened.front()->devicePixelRatio(), 2);
}

TEST_F(HelpQtTest, F1OpensTheListBesideTheEditorWhichGoesOnTakingInput) {
  Key(Qt::Key_F1);
  const QList<qt::HelpWindow*> opened = window->findChildren<qt::HelpWindow*>();
  ASSERT_EQ(opened.size(), 1);
  qt::HelpWindow& help = *opened.front();
  EXPECT_TRUE(help.isVisible());
  EXPECT_TRUE(help.isWindow());
  // Not modal: the checks further down rely on the editor still taking input while the list is
  // open.
  EXPECT_FALSE(help.isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(help.windowTitle(), "Keys and mouse");
  // Drawn at the main window's scale.
  EXPECT_EQ(help.screen(), window->screen());
  EXPECT_EQ(help.devicePixelRatio(), window->devicePixelRatio());

  const QTreeWidget& tree = *help.Tree();
  // Six sections; Row looks each line up by section prefix and first column.
  ASSERT_EQ(tree.topLevelItemCount(), 6);
  EXPECT_EQ(Row(tree, "Menu", "Ctrl+Q"), "Ctrl+Q|File > Quit|Closes the editor");
  EXPECT_TRUE(Row(tree, "Menu", "Ctrl+P").startsWith("Ctrl+P|Edit > ﾌｧｲﾙ貼付|"));
  EXPECT_TRUE(Row(tree, "Keys", "Ctrl+Left").contains("Rolls"));
  EXPECT_TRUE(Row(tree, "Zoom view", "Shift+Left button").contains("Run fill"));

  // The editor still takes keys, and F1 again brings up the same window.
  window->activateWindow();
  window->Canvas().setFocus();
  // Ctrl+4 checking N41 shows that the key reached the form and not the Help window.
  Key(Qt::Key_4, Qt::ControlModifier);
  EXPECT_TRUE(form.N41.Checked());
  Key(Qt::Key_F1);
  // A second F1 must reuse the open window rather than make another.
  EXPECT_EQ(window->findChildren<qt::HelpWindow*>().size(), 1);
}

// An upstream version as Debian numbers it: no epoch, revision or repack mark.
QString UpstreamVersion(QString version) {
  // First strips an epoch, meaning digits and a colon at the front.
  version.remove(QRegularExpression(QStringLiteral("^[0-9]+:")));
  // Then cuts from the first '-', '+' or '~' to the end, dropping the revision and any repack
  // mark, so 2:X.Y+dfsg-1 becomes X.Y.
  version.remove(QRegularExpression(QStringLiteral("[-+~].*$")));
  // A '.dfsg' suffix has no such mark before it and is cut on its own: X.Y.dfsg1-3 loses -3 at the
  // previous step and .dfsg1 here.
  version.remove(QRegularExpression(QStringLiteral("\\.dfsg.*$")));
  return version;
}

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that does not finish within 30 seconds fails the test, but whatever it wrote so far
  // is still returned.
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString InstalledVersion(const QString& package) {
  // -W with -f=${Version} prints only the package's version field.
  return UpstreamVersion(
      Output(QStringLiteral("dpkg-query"), {"-W", "-f=${Version}", package}));
}

TEST_F(HelpQtTest, AboutShowsTheVersionTheLicenceAndTheLibrariesInUse) {
  QString text;
  // The zero-time single shot runs once the About box's own modal event loop is turning, so it can
  // read the box and accept it; the Click below blocks until then.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->windowTitle() + "\n" + box->text();
      box->accept();
    }
  });
  form.Click(form.About1);

  // "quorvel 0.1" from the program itself.
  const QString version = Output(QStringLiteral(QUORVEL_BINARY), {"--version"}).section(' ', 1);
  ASSERT_FALSE(version.isEmpty());
  const QStringList lines = text.split('\n');
  ASSERT_GE(lines.size(), 3) << text.toStdString();
  EXPECT_EQ(lines[0], "About Quorvel");
  EXPECT_EQ(lines[1], "Quorvel " + version);
  EXPECT_EQ(lines[2], "Released under the MIT licence.");
  // Each library line reads its name, the upstream version of its package and its licence, for
  // example zlib, its version, then (Zlib) in brackets; it may stand on any line of the box.
  for (const auto& [name, package, licence] :
       {std::tuple{"Qt", "libqt6core6", "LGPL-3.0-only"},
        std::tuple{"libspng", "libspng0", "BSD-2-Clause"}, std::tuple{"zlib", "zlib1g", "Zlib"},
        std::tuple{"giflib", "libgif7", "MIT"}, std::tuple{"libwebp", "libwebp7", "BSD-3-Clause"}}) {
    const QString expected =
        QStringLiteral("%1 %2 (%3)").arg(name, InstalledVersion(package), licence);
    EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " in\n" << text.toStdString();
  }
}

}  // namespace
}  // namespace quorvel::testing

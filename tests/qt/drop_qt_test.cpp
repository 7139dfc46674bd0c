/*
 * Drops files onto the editor by sending Qt's drag-enter and drop events, and checks that a single
 * BMP or PNG opens as File > Open would, while anything else changes nothing. WriteRgbRow makes
 * the pictures with Qt's own writers. Drop maps a point on the sheet into the window's coordinates
 * and sends both events. The tests then read back the screen, the title, the save name, the
 * message boxes and the undo state.
 */
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "qt_fixture.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

constexpr QPoint kSheet(272, 8);

// An 8 x 8 picture, white but for a red, a green and a blue pixel in row 5
// (clear of the window marker's corners), as Qt writes it.
void WriteRgbRow(const std::string& path, const char* format) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(5, 5, 0xFF0000);
  image.setPixel(6, 5, 0x00FF00);
  image.setPixel(7, 5, 0x0000FF);
  ASSERT_TRUE(image.save(QString::fromStdString(path), format));
}

class DropQtTest : public QtEditorTest {
 protected:
  // Drags `data` over the sheet and drops it; true when the window took the drag.
  bool Drop(QMimeData& data) {
    // The point is given on the canvas; going through global coordinates gives the same spot in
    // the window's coordinates, where the events are sent.
    const QPointF at = window->mapFromGlobal(Canvas().mapToGlobal(kSheet + QPoint(40, 40)));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    QApplication::processEvents();  // the file opens after the drop
    // Whether the window takes the drag is settled at drag-enter, so the drop event's own state is
    // not read.
    return enter.isAccepted();
  }
  bool DropUrls(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return Drop(data);
  }
  static QUrl File(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

  TempFolder folder;
};

TEST_F(DropQtTest, ADroppedBmpOrPngOpensAsOpenDoes) {
  for (const char* name : {"row.bmp", "row.png"}) {
    SCOPED_TRACE(name);
    const std::string path = folder / name;
    // "row.bmp"[4] is 'b' and "row.png"[4] is 'p', which picks the format Qt writes.
    WriteRgbRow(path, name[4] == 'b' ? "BMP" : "PNG");
    ASSERT_TRUE(DropUrls({File(path)}));
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("Quorvel - ") + name);
    EXPECT_EQ(form.SaveDialog1.FileName, path);
    const QImage screen = Screen();
    EXPECT_EQ(Pixel(screen, kSheet + QPoint(4, 5)), 0xFFFFFFu);
    EXPECT_EQ(Pixel(screen, kSheet + QPoint(5, 5)), 0xFF0000u);
    EXPECT_EQ(Pixel(screen, kSheet + QPoint(6, 5)), 0x00FF00u);
    EXPECT_EQ(Pixel(screen, kSheet + QPoint(7, 5)), 0x0000FFu);
    EXPECT_EQ(Pixel(screen, kSheet + QPoint(8, 5)), 0x008080u) << "the sheet takes the size";
    EXPECT_TRUE(svc.messages.empty());
  }
  // The drop is one undo step, back to the first picture.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->windowTitle().toStdString(), "Quorvel - row.bmp");
}

TEST_F(DropQtTest, ABadFileShowsOpensErrorBoxAndLeavesTheDocument) {
  const std::string path = folder / "notes.bmp";
  // The bytes start with the BMP signature but hold no picture, so the failure can only come from
  // reading the file.
  WriteBytes(path, {'B', 'M', 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  const QImage before = Screen();
  DropUrls({File(path)});
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  // An unchanged screen, title and undo state mean the failed read left the open document as it
  // was.
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(window->windowTitle().toStdString(), "Quorvel");
  EXPECT_FALSE(form.Undo1.Enabled);
  // The very box that Open shows for the same file.
  svc.dialogAnswers = {path};
  // dialogAnswers hands the same path to the Open dialog, so the two error boxes come from the
  // same file and can be compared.
  form.Click(form.Open1);
  ASSERT_EQ(svc.messages.size(), 2u);
  EXPECT_EQ(svc.messages[0].text, svc.messages[1].text);
  EXPECT_EQ(svc.messages[0].caption, svc.messages[1].caption);
}

TEST_F(DropQtTest, SeveralFilesAFolderOrTextChangeNothing) {
  const std::string a = folder / "a.bmp";
  const std::string b = folder / "b.bmp";
  WriteRgbRow(a, "BMP");
  WriteRgbRow(b, "BMP");
  const QImage before = Screen();
  // Each of these must be refused at drag-enter: more than one file, a folder, a file that does
  // not exist, a remote URL, and plain text that names a real picture.
  EXPECT_FALSE(DropUrls({File(a), File(b)}));
  EXPECT_FALSE(DropUrls({File(folder.Path().string())}));
  EXPECT_FALSE(DropUrls({File(folder / "missing.bmp")}));
  EXPECT_FALSE(DropUrls({QUrl(QStringLiteral("https://example.org/a.bmp"))}));
  QMimeData text;
  text.setText(QString::fromStdString(a));
  EXPECT_FALSE(Drop(text));
  // None of the five drops drew anything, changed the title, showed a message or made an undo
  // step.
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(window->windowTitle().toStdString(), "Quorvel");
  EXPECT_TRUE(svc.messages.empty());
  EXPECT_FALSE(form.Undo1.Enabled);
}

}  // namespace
}  // namespace quorvel::testing

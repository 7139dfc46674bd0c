// Large pictures: the memory one took is given back once it is gone, and one
// too large to paste is refused before it is decoded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "app/tform1.h"
#include "bmp_writer.h"
#include "fake_services.h"
#include "png_writer.h"
#include "qt/form_window.h"
#include "qt/qt_services.h"
#include "resident_size.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

constexpr int kSide = 8000;

// An 8-bit run-length coded BMP of side x side black pixels: a small file
// for a large picture.
Bytes LargeBmp(int side) {
  BmpWriter w;
  w.width = side;
  w.height = side;
  w.bitsPerPixel = 8;
  w.compression = 1;
  w.table = {kBlack};
  for (int row = 0; row < side; ++row) {
    for (int left = side; left > 0; left -= 255) {
      w.pixels.insert(w.pixels.end(), {static_cast<std::uint8_t>(std::min(left, 255)), 0});
    }
    w.pixels.insert(w.pixels.end(), {0, 0});  // end of the row
  }
  w.pixels.insert(w.pixels.end(), {0, 1});  // end of the picture
  return w.Build();
}

void PutOnClipboard(const char* type, const Bytes& file) {
  auto* data = new QMimeData;
  data->setData(type, QByteArray(reinterpret_cast<const char*>(file.data()),
                                 static_cast<qsizetype>(file.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

// Scripted dialogs and boxes, and the real clipboard.
class QtClipboardServices : public FakeServices {
 public:
  bool ClipboardHasPicture() override { return qt.ClipboardHasPicture(); }
  std::optional<Surface> ClipboardPicture(int maxSide) override {
    return qt.ClipboardPicture(maxSide);
  }

 private:
  qt::QtServices qt;
};

TEST(LargePictureQtTest, ALargePictureOpenedUndoneAndRefusedOnPasteLeavesNoMemoryTaken) {
  if (!kResidentSizeShowsFreedMemory) GTEST_SKIP() << "sanitized build";
  TempFolder folder;
  const Bytes file = LargeBmp(kSide);
  WriteBytes(folder / "large.bmp", file);
  PutOnClipboard("image/bmp", file);

  QtClipboardServices svc;
  TForm1 form{svc};
  form.FormCreate();
  qt::FormWindow window(form);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  const std::size_t startUp = ResidentBytes();

  svc.dialogAnswers.push_back(folder / "large.bmp");
  form.Click(form.Open1);
  window.Sync();
  QApplication::processEvents();
  ASSERT_EQ(form.Image3.Picture.Width(), kSide);
  form.Click(form.Undo1);
  window.Sync();
  QApplication::processEvents();
  ASSERT_EQ(form.Image3.Picture.Width(), 320);
  form.Click(form.Paste1);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "Too big image.");

  const std::size_t after = ResidentBytes();
  EXPECT_LT(after, startUp + (std::size_t{40} << 20))
      << "start-up " << (startUp >> 20) << " MB, after " << (after >> 20) << " MB";
}

// Only the header of a clipboard file too large to paste is read: these
// files end after it, and are refused as too large, not as broken.
TEST(LargePictureQtTest, AClipboardFileWhoseHeaderShowsItTooLargeIsRefusedBeforeItsPixels) {
  BmpWriter bmp;
  bmp.width = kSide;
  bmp.height = kSide;
  Bytes ihdr;
  PngWriter::PutBig(ihdr, kSide);
  PngWriter::PutBig(ihdr, kSide);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  const std::pair<const char*, Bytes> cases[] = {
      {"image/bmp", bmp.Build()}, {"image/png", PngWriter::Assemble({{"IHDR", ihdr}})}};
  for (const auto& [type, file] : cases) {
    PutOnClipboard(type, file);
    QtClipboardServices svc;
    TForm1 form{svc};
    form.FormCreate();
    const Surface before = form.Image3.Picture;
    form.Click(form.Paste1);
    ASSERT_EQ(svc.messages.size(), 1u) << type;
    EXPECT_EQ(svc.messages[0].text, "Too big image.") << type;
    EXPECT_EQ(svc.messages[0].icon, MessageIcon::None) << type;
    EXPECT_TRUE(form.Image3.Picture == before) << type;
  }
}

}  // namespace
}  // namespace quorvel::testing

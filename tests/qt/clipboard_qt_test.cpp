// Picture files' bytes on the clipboard go through the editor's own readers,
// so the clipboard takes every BMP and PNG a file paste takes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "bmp_writer.h"
#include "qt/qt_services.h"

namespace quorvel::testing {
namespace {

TEST(ClipboardQtTest, AFileOnTheClipboardIsReadByTheEditorsOwnReader) {
  // Run-length coded, with a stretch the codes skip, which must stay black.
  BmpWriter w;
  w.width = 4;
  w.height = 1;
  w.bitsPerPixel = 8;
  w.compression = 1;
  w.table = {0x112233, 0x445566};
  w.pixels = {2, 1, 0, 2, 1, 0, 0, 1};
  const std::vector<std::uint8_t> file = w.Build();
  auto* data = new QMimeData;
  data->setData("image/bmp",
                QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size())));
  QGuiApplication::clipboard()->setMimeData(data);

  qt::QtServices services;
  ASSERT_TRUE(services.ClipboardHasPicture());
  Surface expected(4, 1);
  expected.SetPixel(0, 0, 0x445566);
  expected.SetPixel(1, 0, 0x445566);
  EXPECT_EQ(services.ClipboardPicture(320), expected);
}

}  // namespace
}  // namespace quorvel::testing

// Picture files end to end and PNG: Open of a BMP from a file against
// QImage(path), and the PNG codec against Qt's PNG reader and writer on the
// same bytes and pictures.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "bench_editor.h"
#include "figures.h"
#include "io/bmp/bmp_codec.h"
#include "io/picture_file.h"
#include "io/png/png_codec.h"
#include "qt_images.h"

namespace quorvel::bench {

namespace {

constexpr int kSides[] = {320, 4096};
enum class Kind { Rgb, Palette };
const char* KindName(Kind kind) { return kind == Kind::Rgb ? "rgb" : "palette"; }

// Sprite-sheet-like content: runs of 1 to 8 pixels, each of one of 128
// random colours.
Surface SpriteSheet(int side) {
  std::mt19937 random(static_cast<unsigned>(side));
  Color colours[128];
  for (Color& c : colours) c = random() & 0xFFFFFF;
  Surface picture(side, side);
  for (int y = 0; y < side; ++y) {
    Color* row = picture.Row(y);
    for (int x = 0; x < side;) {
      const Color c = colours[random() % 128];
      for (int end = std::min(side, x + 1 + static_cast<int>(random() % 8)); x < end; ++x)
        row[x] = c;
    }
  }
  return picture;
}

QImage ToImage(const Surface& picture, Kind kind) {
  QImage image = ToQImage(picture);
  if (kind == Kind::Palette)
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  return image;
}

struct PngCase {
  Surface picture;
  QImage image;  // the same picture for Qt, indexed for the palette kind
  Bytes file;    // RGB: the editor's own PNG; palette: Qt's
};

// Built on first use and checked before anything is timed; the sizes of the
// RGB files both writers make are printed, as the figures do not show them.
const PngCase& CaseOf(Kind kind, int side) {
  static std::map<std::pair<Kind, int>, PngCase> cases;
  const auto found = cases.find({kind, side});
  if (found != cases.end()) return found->second;
  PngCase made;
  made.picture = SpriteSheet(side);
  made.image = ToImage(made.picture, kind);
  const QByteArray qtFile = QtWrite(made.image, "PNG");
  if (kind == Kind::Rgb) {
    const PngBytes ours = EncodePng(made.picture);
    made.file.assign(ours.Bytes().begin(), ours.Bytes().end());
    std::fprintf(stderr,
                 "PNG of the %d x %d sheet: %zu bytes from EncodePng, %lld from Qt (%.3f)\n", side,
                 side, made.file.size(), static_cast<long long>(qtFile.size()),
                 static_cast<double>(made.file.size()) / static_cast<double>(qtFile.size()));
  } else {
    made.file.assign(qtFile.begin(), qtFile.end());
  }
  Require(DecodePng(made.file) == made.picture, "DecodePng");
  Require(SamePixels(QtRead(made.file, "PNG"), made.picture), "Qt's PNG reader");
  return cases.emplace(std::pair(kind, side), std::move(made)).first->second;
}

void PngRead(benchmark::State& state, Kind kind, int side) {
  const Bytes& file = CaseOf(kind, side).file;
  for (auto _ : state) {
    Surface picture = DecodePng(file);
    benchmark::DoNotOptimize(picture.Row(0));
  }
}

// Qt gives palette files as indices; like for like, its step to 32-bit
// pixels is included, as DecodePng gives colours.
void QImagePngRead(benchmark::State& state, Kind kind, int side) {
  const Bytes& file = CaseOf(kind, side).file;
  for (auto _ : state) {
    QImage image = QtRead(file, "PNG").convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void PngWrite(benchmark::State& state, int side) {
  const Surface& picture = CaseOf(Kind::Rgb, side).picture;
  for (auto _ : state) {
    PngBytes file = EncodePng(picture);
    benchmark::DoNotOptimize(file.Bytes().data());
  }
}

void QImagePngWrite(benchmark::State& state, int side) {
  const QImage& image = CaseOf(Kind::Rgb, side).image;
  for (auto _ : state) {
    QByteArray file = QtWrite(image, "PNG");
    benchmark::DoNotOptimize(file.constData());
  }
}

// A 24-bit BMP in a file, read after the page cache has it.
struct BmpFile {
  QTemporaryDir folder;
  std::string path;
  Surface picture;
};

const BmpFile& OpenCase(int side) {
  static std::map<int, BmpFile> files;
  if (const auto found = files.find(side); found != files.end()) return found->second;
  BmpFile& made = files[side];
  std::mt19937 random(static_cast<unsigned>(side) + 7);
  made.picture = Surface(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) made.picture.Row(y)[x] = random() & 0xFFFFFF;
  }
  made.path = made.folder.filePath("open.bmp").toStdString();
  SavePictureFile(made.picture, made.path);
  Require(LoadPictureFile(made.path) == made.picture, "LoadPictureFile");
  Require(SamePixels(QImage(QString::fromStdString(made.path)), made.picture), "QImage(path)");
  return made;
}

void BmpOpen(benchmark::State& state, int side) {
  const std::string& path = OpenCase(side).path;
  for (auto _ : state) {
    Surface picture = LoadPictureFile(path);
    benchmark::DoNotOptimize(picture.Row(0));
  }
}

void QImageOpen(benchmark::State& state, int side) {
  const QString path = QString::fromStdString(OpenCase(side).path);
  for (auto _ : state) {
    QImage image(path);
    benchmark::DoNotOptimize(image.constBits());
  }
}

std::string Name(const char* what, const std::string& kind, int side) {
  return std::string(what) + "/" + kind + "/" + std::to_string(side);
}

bool Register() {
  std::vector<Figure> figures;
  for (int side : kSides) {
    const std::string open = Name("BmpOpen", "24", side);
    const std::string qtOpen = Name("QImageOpen", "24", side);
    benchmark::RegisterBenchmark(open.c_str(), BmpOpen, side);
    benchmark::RegisterBenchmark(qtOpen.c_str(), QImageOpen, side);
    figures.push_back({open, qtOpen, side == 4096 ? 0.5 : std::optional<double>()});
  }
  for (int side : kSides) {
    for (Kind kind : {Kind::Rgb, Kind::Palette}) {
      const std::string read = Name("PngRead", KindName(kind), side);
      const std::string qtRead = Name("QImagePngRead", KindName(kind), side);
      benchmark::RegisterBenchmark(read.c_str(), PngRead, kind, side);
      benchmark::RegisterBenchmark(qtRead.c_str(), QImagePngRead, kind, side);
      // At 320 x 320 zlib's own inflate, a row at a time, is most of Qt's whole
      // read already; the large picture shows what the rest of the reader costs.
      figures.push_back({read, qtRead, side == 4096 ? 0.5 : 0.8});
    }
    const std::string write = Name("PngWrite", "rgb", side);
    const std::string qtWrite = Name("QImagePngWrite", "rgb", side);
    benchmark::RegisterBenchmark(write.c_str(), PngWrite, side);
    benchmark::RegisterBenchmark(qtWrite.c_str(), QImagePngWrite, side);
    figures.push_back({write, qtWrite, 1.0});
  }
  return AddFigures(Section::kPicture, std::move(figures));
}

const bool kRegistered = Register();

}  // namespace

}  // namespace quorvel::bench

// BMP reading and writing against a plain copy of the file's bytes, Qt's own
// BMP reader and writer, and stb_image's reader, on the same pictures.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "bench_editor.h"
#include "figures.h"
#include "indexed_bmp.h"
#include "io/bmp/bmp_codec.h"
#include "qt_images.h"
#include "stb_reader.h"

namespace quorvel::bench {

namespace {

constexpr int kDepths[] = {24, 8, 1};
constexpr int kSides[] = {320, 4096};

struct BmpCase {
  Surface picture;  // what every reader must give back
  Bytes file;
};

// A file of 1 or 8 bits per pixel with a full colour table of random
// colours and random indices; `picture` receives the colours.
Bytes IndexedFile(int bits, int side, Surface& picture, std::mt19937& random) {
  const int entries = 1 << bits;
  std::vector<Color> colours(static_cast<std::size_t>(entries));
  for (Color& c : colours) c = random() & 0xFFFFFF;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(side) * side);
  picture = Surface(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const unsigned index = random() % entries;
      indices[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>(index);
      picture.Row(y)[x] = colours[index];
    }
  }
  return testing::IndexedBmp(bits, side, side, colours, indices);
}

using bench::SamePixels;  // Qt's picture; this one is stb_image's
bool SamePixels(const StbPicture& stb, const Surface& picture) {
  if (!stb.pixels || stb.width != picture.Width() || stb.height != picture.Height()) return false;
  const std::uint8_t* p = stb.pixels.get();
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x, p += 4) {
      if (Rgb(p[0], p[1], p[2]) != picture.Row(y)[x]) return false;
    }
  }
  return true;
}

// Built on first use and kept: the large pictures take a while to make. Every
// reader and writer is checked against the picture before anything is timed.
const BmpCase& CaseOf(int bits, int side) {
  static std::map<std::pair<int, int>, BmpCase> cases;
  const auto found = cases.find({bits, side});
  if (found != cases.end()) return found->second;

  std::mt19937 random(static_cast<unsigned>(bits * 10007 + side));
  BmpCase made;
  if (bits == 24) {
    made.picture = Surface(side, side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) made.picture.Row(y)[x] = random() & 0xFFFFFF;
    }
    made.file = EncodeBmp24(made.picture);
    const BmpBytes saved = EncodeBmp24Buffer(made.picture);
    Require(Bytes(saved.begin(), saved.end()) == made.file, "EncodeBmp24Buffer");
    const QByteArray qtFile = QtWrite(ToQImage(made.picture), "BMP");
    const auto* qtBytes = reinterpret_cast<const std::uint8_t*>(qtFile.constData());
    Require(DecodeBmp({qtBytes, static_cast<std::size_t>(qtFile.size())}) == made.picture,
            "Qt's BMP writer");
  } else {
    made.file = IndexedFile(bits, side, made.picture, random);
  }
  Require(DecodeBmp(made.file) == made.picture, "DecodeBmp");
  Require(SamePixels(QtRead(made.file, "BMP"), made.picture), "Qt's BMP reader");
  Require(SamePixels(StbRead(made.file), made.picture), "stb_image's BMP reader");
  return cases.emplace(std::pair(bits, side), std::move(made)).first->second;
}

// The baseline: the file's bytes copied into a buffer allocated afresh each
// time, the way the reader allocates its picture and the writer its file:
// not cleared first, in huge pages when large.
void Copy(benchmark::State& state, int bits, int side) {
  const Bytes& file = CaseOf(bits, side).file;
  for (auto _ : state) {
    BmpBytes copy;
    copy.resize(file.size());
    std::memcpy(copy.data(), file.data(), file.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

void Read(benchmark::State& state, int bits, int side) {
  const Bytes& file = CaseOf(bits, side).file;
  for (auto _ : state) {
    Surface picture = DecodeBmp(file);
    benchmark::DoNotOptimize(picture.Row(0));
  }
}

void QImageRead(benchmark::State& state, int bits, int side) {
  const Bytes& file = CaseOf(bits, side).file;
  for (auto _ : state) {
    QImage image = QtRead(file, "BMP");
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Qt gives 1- and 8-bit files as indexed images; this adds the step to the
// 32-bit pixels that the editor's reader gives.
void QImageReadRgb32(benchmark::State& state, int bits, int side) {
  const Bytes& file = CaseOf(bits, side).file;
  for (auto _ : state) {
    QImage image = QtRead(file, "BMP").convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void StbReadBench(benchmark::State& state, int bits, int side) {
  const Bytes& file = CaseOf(bits, side).file;
  for (auto _ : state) {
    StbPicture picture = StbRead(file);
    benchmark::DoNotOptimize(picture.pixels.get());
  }
}

// The file in a new buffer, as Save makes it before writing it out.
void Write(benchmark::State& state, int side) {
  const Surface& picture = CaseOf(24, side).picture;
  for (auto _ : state) {
    BmpBytes file = EncodeBmp24Buffer(picture);
    benchmark::DoNotOptimize(file.data());
  }
}

void QImageWrite(benchmark::State& state, int side) {
  const QImage image = ToQImage(CaseOf(24, side).picture);
  for (auto _ : state) {
    QByteArray file = QtWrite(image, "BMP");
    benchmark::DoNotOptimize(file.constData());
  }
}

std::string Name(const char* what, int bits, int side) {
  return std::string(what) + "/" + std::to_string(bits) + "/" + std::to_string(side);
}

bool Register() {
  std::vector<Figure> figures;
  for (int side : kSides) {
    for (int bits : kDepths) {
      const auto add = [&](const char* what, void (*run)(benchmark::State&, int, int)) {
        benchmark::RegisterBenchmark(Name(what, bits, side).c_str(), run, bits, side);
      };
      add("BmpCopy", Copy);
      add("BmpRead", Read);
      add("QImageRead", QImageRead);
      if (bits != 24) add("QImageReadRgb32", QImageReadRgb32);
      add("StbRead", StbReadBench);
      const std::string read = Name("BmpRead", bits, side);
      figures.push_back(
          {read, Name("BmpCopy", bits, side), bits == 24 ? 2.5 : std::optional<double>()});
      // Qt reads 24-bit files into 32-bit pixels as this reader does, but
      // indexed ones into indices: there the like-for-like figure is the one
      // with Qt's step to 32-bit pixels.
      figures.push_back(
          {read, Name("QImageRead", bits, side), bits == 24 ? 0.5 : std::optional<double>()});
      if (bits != 24) figures.push_back({read, Name("QImageReadRgb32", bits, side), 0.5});
      figures.push_back({read, Name("StbRead", bits, side), {}});
    }
    benchmark::RegisterBenchmark(Name("BmpWrite", 24, side).c_str(), Write, side);
    benchmark::RegisterBenchmark(Name("QImageWrite", 24, side).c_str(), QImageWrite, side);
    const std::string write = Name("BmpWrite", 24, side);
    figures.push_back({write, Name("BmpCopy", 24, side), 2.5});
    figures.push_back({write, Name("QImageWrite", 24, side), 0.5});
  }
  return AddFigures(Section::kBmp, std::move(figures));
}

const bool kRegistered = Register();

}  // namespace

}  // namespace quorvel::bench

/*
 * Builds the files a soak run reads and writes in a temporary folder, and keeps a map from each
 * path to the picture a read of it must give. The constructor writes valid pictures from its own
 * fixed seed, copies the fuzz corpus and records how each copy reads, then sets the missing path,
 * the save names and the save paths that must fail. The Pick methods draw paths, Picture,
 * HeaderTooBigToPaste and SaveFails answer the outcome predictions, and Saved must be called after
 * each successful write so that a later Open is checked against it.
 */
#include "file_corpus.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "io/bmp/bmp_codec.h"
#include "io/import.h"
#include "io/picture_codec.h"
#include "io/picture_file.h"
#include "indexed_bmp.h"
#include "soak_pictures.h"

namespace quorvel::soak {

namespace {

namespace fs = std::filesystem;

// An 8-bit file whose colour table holds the picture's colours in the order
// they first appear.
testing::Bytes EncodeBmp8(const Surface& picture) {
  // The colour table grows in first-seen order: pixels red, blue, red give table [red, blue] and
  // indices [0, 1, 0].
  std::vector<Color> table;
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = picture.GetPixel(x, y);
      auto at = std::find(table.begin(), table.end(), c);
      if (at == table.end()) {
        // A 257th distinct colour throws instead of writing a file.
        if (table.size() == 256) throw std::logic_error("more than 256 colours for an 8-bit file");
        at = table.insert(table.end(), c);
      }
      // The index always fits in a byte, since the table holds at most 256 entries.
      indices.push_back(static_cast<std::uint8_t>(at - table.begin()));
    }
  }
  return testing::IndexedBmp(8, picture.Width(), picture.Height(), table, indices);
}

}  // namespace

FileCorpus::FileCorpus() {
  SoakRandom random(0x51C0FFEE);  // the same files for every seed
  struct Picture {
    const char* name;
    int width;
    int height;
    bool paletteOnly;
    bool eightBit;
    int weight;
  };
  // clang-format off
  const Picture pictures[] = {
    {"one.bmp",          1,    1,   true,  false, 3},
    {"tile16.bmp",       16,   16,  true,  false, 4},
    {"wide321x5.bmp",    321,  5,   true,  false, 2},
    {"tall5x321.bmp",    5,    321, true,  false, 1},
    {"full320.bmp",      320,  320, true,  false, 2},
    {"big400.bmp",       400,  400, true,  false, 1},
    {"large640x472.bmp", 640,  472, true,  false, 1},
    {"wide2000x3.bmp",   2000, 3,   true,  false, 1},
    {"palette8.bmp",     40,   24,  true,  true,  2},
    {"table8.bmp",       37,   23,  false, true,  2},
    {"foreign24.bmp",    50,   30,  false, false, 1},
  };
  // clang-format on
  for (const Picture& s : pictures) {
    // The weight sets how often a file is picked among valid ones: tile16 (4) comes up four times
    // as often as big400 (1).
    AddValid(s.name, RandomPicture(random, s.width, s.height, s.paletteOnly), s.eightBit, s.weight);
  }
  AddFuzzCopies();

  missing_ = folder_ / "missing.bmp";
  // Two save names are existing valid files and one is the first fuzz copy, so saves also
  // overwrite files that Open reads.
  saveNames_ = {folder_ / "save-a.bmp", folder_ / "save-b.bmp", folder_ / "saved.png",
                folder_ / "tile16.bmp", folder_ / "table8.bmp"};
  if (!fuzz_.empty()) saveNames_.push_back(fuzz_.front());
  // One path goes through a folder that does not exist, and the other treats the file one.bmp as a
  // folder.
  failingSaves_ = {folder_ / "no-such-folder/out.bmp", folder_ / "one.bmp/inside.bmp"};
}

void FileCorpus::AddValid(const std::string& name, const Surface& picture, bool eightBit,
                          int weight) {
  const std::string path = folder_ / name;
  testing::WriteBytes(path, eightBit ? EncodeBmp8(picture) : EncodeBmp24(picture));
  contents_[path] = picture;
  // Adds weight copies of the path to valid_.
  valid_.insert(valid_.end(), static_cast<std::size_t>(weight), path);
}

// The broken files (and the few good ones) that the BMP fuzzer started from.
// Whatever the reader makes of each is what Open must make of it too.
void FileCorpus::AddFuzzCopies() {
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(QUORVEL_FUZZ_CORPUS)) {
    if (entry.is_regular_file()) sources.push_back(entry.path());
  }
  // Sorting makes the order, and so every Pick, the same whatever order the directory lists its
  // entries in.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    const std::string path = folder_ / ("fuzz-" + source.filename().string());
    fs::copy_file(source, path);
    const testing::Bytes bytes = testing::ReadBytes(path);
    // The header size is kept apart from the full read, because the file paste refuses on the
    // header alone.
    const std::optional<PictureSize> size = PeekPictureSize(bytes);
    if (size && (size->width > kMaxImportSide || size->height > kMaxImportSide)) {
      bigHeaders_.insert(path);
    }
    try {
      contents_[path] = LoadPictureFile(path);
    } catch (const std::exception&) {
      contents_[path] = std::nullopt;
    }
    fuzz_.push_back(path);
  }
}

std::string FileCorpus::PickReadPath(SoakRandom& random) const {
  // r in 0–4 gives the missing path, 5–34 a fuzz copy, 35–49 a save name, 50–99 a valid file; with
  // no fuzz copies, 5–49 all go to save names.
  const int r = random.Below(100);
  if (r < 5) return missing_;
  if (r < 35 && !fuzz_.empty()) return random.Pick(fuzz_);
  if (r < 50) return random.Pick(saveNames_);
  return random.Pick(valid_);
}

std::string FileCorpus::PickSavePath(SoakRandom& random) const {
  // About 15 in 100 save paths cannot be written.
  if (random.Below(100) < 15) return random.Pick(failingSaves_);
  return random.Pick(saveNames_);
}

const Surface* FileCorpus::Picture(const std::string& path) const {
  const auto it = contents_.find(path);
  // Both a path with no file and a file that did not read give nullptr.
  return it == contents_.end() || !it->second ? nullptr : &*it->second;
}

bool FileCorpus::SaveFails(const std::string& path) const {
  return std::find(failingSaves_.begin(), failingSaves_.end(), path) != failingSaves_.end();
}

bool FileCorpus::HeaderTooBigToPaste(const std::string& path) const {
  return bigHeaders_.count(path) > 0;
}

void FileCorpus::Saved(const std::string& path, const Surface& picture) {
  contents_[path] = picture;
  // The flag is dropped because the file now holds the picture just written, not the header it had
  // before.
  bigHeaders_.erase(path);
}

std::string FileCorpus::Short(const std::string& path) const {
  const std::string prefix = folder_.Path().string() + "/";
  // rfind at position 0 tests for the prefix; a path outside the folder is returned whole.
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

}  // namespace quorvel::soak

/*
 * Loads a palette file by placing what PaletteFileColours finds with PlacePalette, with errors
 * prefixed by the path. Saves one with the writer its extension picks, replacing the file through
 * WriteFileAtomically.
 */
#include "io/palette_file.h"

#include <filesystem>

#include "io/file_read.h"
#include "io/palette/palette_write.h"
#include "io/picture_codec.h"
#include "io/picture_file.h"
#include "io/safe_save.h"

namespace quorvel {

namespace {

// Far more than a text palette of any number of colours needs.
constexpr std::uint64_t kMaxPaletteTextBytes = std::uint64_t{1} << 20;

}  // namespace

ColourTable LoadPaletteFile(const std::string& path) {
  const FileReader file(path, kMaxPictureFileBytes);
  // A large file is refused early only when its first bytes show no picture, since pictures may
  // run up to kMaxPictureFileBytes.
  if (file.Size() > kMaxPaletteTextBytes &&
      KindOf(file.Head(kPictureHeadBytes)) == PictureKind::Unknown) {
    throw PaletteError("Cannot load the palette of " + path + ": it is " +
                       std::to_string(file.Size()) + " bytes long, more than a palette file (" +
                       std::to_string(kMaxPaletteTextBytes) + ") and no picture");
  }
  const FileBytes bytes = file.All();
  try {
    const DistinctColours colours = PaletteFileColours(bytes, path);
    return PlacePalette(colours.first, colours.count);
  } catch (const std::runtime_error& e) {
    throw PaletteError("Cannot load the palette of " + path + ": " + e.what());
  }
}

void SavePaletteFile(const ColourTable& table, const std::string& path) {
  const std::optional<PaletteFormat> format = PaletteFormatOf(path);
  if (!format) {
    throw PaletteError("Cannot save the palette as " + path +
                       ": the name must end in .gpl, .pal, .hex or .txt");
  }
  const std::string text =
      EncodePalette(table, *format, std::filesystem::path(path).stem().string());
  WriteFileAtomically(path, [&](ByteSink& file) {
    file.Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  });
}

}  // namespace quorvel

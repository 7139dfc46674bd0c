#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace quorvel {

// The file formats export writes, chosen by the name's extension.
enum class ExportFormat { Png, Gif, Webp, Bmp };

// What is exported: the whole sheet, the strip's frames played in turn, or
// the same frames side by side in one picture (frame 1 at the left).
enum class ExportWhat { Sheet, Animation, SpriteStrip };

// A choice of name, format and content that cannot be written as asked;
// nothing is written. what() says why and what would do.
class ExportRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format a name's extension (".png", ".gif", ".webp" or ".bmp", in any
// case) asks for; nullopt for any other name.
std::optional<ExportFormat> ExportFormatOf(const std::string& path);

// The format of `path` when it can hold `what` as asked; otherwise throws
// ExportRefused: an unknown extension, an animation to a format of still
// pictures, transparency to BMP.
ExportFormat CheckExportFormat(const std::string& path, ExportWhat what, bool transparentBlack);

// Throws ExportRefused unless `format` is one that export writes as indexes
// into the palette: PNG and BMP.
void CheckIndexedFormat(ExportFormat format);

}  // namespace quorvel

/*
 * Works out which file format an export path names and refuses any format, content and
 * transparency combination that cannot be written, without touching the disk. ExportFormatOf
 * lower-cases the extension and matches it against the four known ones. CheckExportFormat and
 * CheckIndexedFormat build on that and throw ExportRefused with a message that names the format
 * through NameOf.
 */
#include "io/export_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace quorvel {

namespace {

std::string LowerExtension(const std::string& path) {
  // extension() keeps the dot and takes only the text after the last one, so "a.tar.PNG" gives
  // ".PNG" and a name with no dot gives an empty string, which matches no format.
  std::string ext = std::filesystem::path(path).extension().string();
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

const char* NameOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::Png:
      return "PNG";
    case ExportFormat::Gif:
      return "GIF";
    case ExportFormat::Webp:
      return "WebP";
    case ExportFormat::Bmp:
      return "BMP";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

}  // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == ".png") return ExportFormat::Png;
  if (ext == ".gif") return ExportFormat::Gif;
  if (ext == ".webp") return ExportFormat::Webp;
  if (ext == ".bmp") return ExportFormat::Bmp;
  return std::nullopt;
}

ExportFormat CheckExportFormat(const std::string& path, ExportWhat what, bool transparentBlack) {
  const std::optional<ExportFormat> format = ExportFormatOf(path);
  if (!format) {
    throw ExportRefused("Cannot export to " + path +
                        ": the name must end in .png, .gif, .webp or .bmp");
  }
  // Only Animation is refused for PNG and BMP; a Sheet or SpriteStrip may go to any of the four
  // formats.
  const bool still = *format == ExportFormat::Png || *format == ExportFormat::Bmp;
  if (what == ExportWhat::Animation && still) {
    throw ExportRefused(std::string("An animation cannot be exported as a ") + NameOf(*format) +
                        " file: name it .gif or .webp");
  }
  if (transparentBlack && *format == ExportFormat::Bmp) {
    throw ExportRefused(
        "A BMP file cannot hold transparency: name it .png, .gif or .webp, or export without "
        "transparent black");
  }
  return *format;
}

void CheckIndexedFormat(ExportFormat format) {
  if (format == ExportFormat::Png || format == ExportFormat::Bmp) return;
  throw ExportRefused(std::string("Indexed colours are written to .png and .bmp files only, not to ") +
                      NameOf(format) + ": export it without indexed colours");
}

}  // namespace quorvel

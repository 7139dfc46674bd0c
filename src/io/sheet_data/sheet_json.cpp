/*
 * Builds the sprite-sheet JSON text by hand, from a SheetLayout, as string concatenation with
 * fixed indentation. SheetJson writes the `frames` list, whose entries Frames assembles from
 * Fields and Rect, then `meta`, whose `frameTags` comes from FrameTags. Nothing is parsed or
 * checked here beyond the escaping in Quoted.
 */
#include "io/sheet_data/sheet_json.h"

#include <string>

namespace quorvel {

namespace {

// Only quotes and backslashes are escaped, so control characters would pass through raw; callers
// keep names to IsPlainText text. For example, a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string Number(int value) { return std::to_string(value); }

std::string Rect(const FrameRect& r) {
  return "{\"x\": " + Number(r.x) + ", \"y\": " + Number(r.y) + ", \"w\": " + Number(r.w) +
         ", \"h\": " + Number(r.h) + "}";
}

// A frame's fields after its name: the picture is neither turned nor
// trimmed, so its source is the whole frame.
std::string Fields(const SheetFrame& frame) {
  const FrameRect source{0, 0, frame.rect.w, frame.rect.h};
  return "\"frame\": " + Rect(frame.rect) + ", \"rotated\": false, \"trimmed\": false, " +
         "\"spriteSourceSize\": " + Rect(source) + ", \"sourceSize\": {\"w\": " +
         Number(frame.rect.w) + ", \"h\": " + Number(frame.rect.h) + "}, \"duration\": " +
         Number(frame.duration);
}

std::string Frames(const SheetLayout& layout, JsonFrames form) {
  const bool array = form == JsonFrames::Array;
  std::string text = array ? "[" : "{";
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const SheetFrame& frame = layout.frames[i];
    // Each entry starts on its own line, indented four spaces, with a comma before every entry but
    // the first; an empty layout gives just [] or {}.
    text += i == 0 ? "\n    " : ",\n    ";
    text += array ? "{\"filename\": " + Quoted(frame.name) + ", " + Fields(frame) + "}"
                  : Quoted(frame.name) + ": {" + Fields(frame) + "}";
  }
  if (!layout.frames.empty()) text += "\n  ";
  return text + (array ? "]" : "}");
}

std::string FrameTags(const SheetLayout& layout, const std::string& tagName) {
  if (!layout.animation || layout.frames.empty()) return "[]";
  // The single tag spans frame 0 to the last frame: three frames give from 0, to 2.
  return "[\n      {\"name\": " + Quoted(tagName) + ", \"from\": 0, \"to\": " +
         Number(static_cast<int>(layout.frames.size()) - 1) +
         ", \"direction\": \"forward\"}\n    ]";
}

}  // namespace

std::string SheetJson(const SheetLayout& layout, JsonFrames frames, const std::string& image,
                      const std::string& tagName) {
  return "{\n  \"frames\": " + Frames(layout, frames) +
         ",\n  \"meta\": {\n    \"app\": \"Quorvel\",\n    \"version\": " +
         Quoted(QUORVEL_VERSION) + ",\n    \"image\": " + Quoted(image) +
         ",\n    \"format\": \"RGBA8888\",\n    \"size\": {\"w\": " + Number(layout.width) +
         ", \"h\": " + Number(layout.height) + "},\n    \"scale\": \"1\",\n    \"frameTags\": " +
         FrameTags(layout, tagName) + "\n  }\n}\n";
}

}  // namespace quorvel

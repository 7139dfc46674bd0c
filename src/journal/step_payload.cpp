/*
 * Packs a step's result into a payload and reads it back. A payload is a flags word, then names
 * and palette when the flags announce them, then either a whole sheet (width, height and 3-byte
 * pixels row by row, or the size alone for a blank one) or a count of rectangles, each with
 * position, size and pixels. Writer appends raw values in the machine's byte order, and Reader
 * takes them back in the same order. Short, oversized or trailing bytes make DecodeStepPayload
 * return nothing rather than a partial payload. Decoded pixels point into the payload's bytes, so
 * those bytes must outlive the StepPayload until ApplyStepPayload has copied them onto a sheet.
 */
#include "journal/step_payload.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/rows24.h"

namespace quorvel {

namespace {

constexpr std::uint32_t kHasNames = 1;
constexpr std::uint32_t kWhole = 2;
constexpr std::uint32_t kBlank = 4;
constexpr std::uint32_t kBeginsDocument = 8;  // an Open, a New
constexpr std::uint32_t kHasPalette = 16;     // after the names
// Any bit outside these makes DecodeStepPayload refuse the payload.
constexpr std::uint32_t kKnownFlags = kHasNames | kWhole | kBlank | kBeginsDocument | kHasPalette;
// Three bytes per palette colour, in the order PutNamesAndPalette writes them.
constexpr std::size_t kPaletteBytes = 3 * palette::kColors;
// A longer name is refused on reading, which bounds what a damaged length can ask for.
constexpr std::uint32_t kMaxName = 1u << 16;
// 4 MiB of pixel bytes. A 1024 x 1024 sheet takes 3145728 bytes and can be written blank when it
// is all black; a 1200 x 1200 one takes 4320000 and is always written whole.
constexpr std::size_t kMaxBlankBytes = std::size_t{4} << 20;

// Both sides are widened to size_t before multiplying, so the product is not taken in int.
std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

class Writer {
 public:
  explicit Writer(std::size_t reserve) { bytes_.reserve(reserve); }
  template <typename T>
  void Put(T value) {
    // Copies the value's own bytes, so its size and byte order are the machine's; Reader::Get
    // reads them back with memcpy.
    const auto* at = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), at, at + sizeof value);
  }
  void PutText(const std::string& text) {
    // A 32-bit length, then the text's bytes with no terminator.
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  void PutNames(const DocumentNames& names) {
    PutText(names.saveName);
    PutText(names.title);
  }
  // The optional parts the flags announce, in the order they are read back.
  void PutNamesAndPalette(const std::optional<DocumentNames>& names, const ColourTable* palette) {
    if (names) PutNames(*names);
    // A null palette writes nothing, which matches the kHasPalette flag that OptionalFlags leaves
    // unset.
    if (palette == nullptr) return;
    // Each colour is split into its bits 16-23, 8-15 and 0-7, top byte first; GetPalette joins the
    // three with Rgb.
    for (const Color c : *palette) {
      bytes_.insert(bytes_.end(), {static_cast<unsigned char>(c >> 16),
                                   static_cast<unsigned char>(c >> 8),
                                   static_cast<unsigned char>(c)});
    }
  }
  // The w x h rectangle of `sheet` at (x, y), row by row.
  void PutPixels(const Surface& sheet, int x, int y, int w, int h) {
    // The buffer grows once for the whole rectangle, and each row is converted straight into its
    // place.
    const std::size_t start = bytes_.size();
    const std::size_t row = PixelBytes(w, 1);
    bytes_.resize(start + PixelBytes(w, h));
    unsigned char* out = bytes_.data() + start;
    for (int r = 0; r < h; ++r, out += row) WriteRow24(sheet.Row(y + r) + x, out, w);
  }
  void PutRectangle(const Surface& sheet, int x, int y, int w, int h) {
    Put(x);
    Put(y);
    Put(w);
    Put(h);
    PutPixels(sheet, x, y, w, h);
  }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Two 4-byte lengths plus the bytes of both names, as PutNames writes them.
std::size_t NamesSize(const DocumentNames& names) {
  return 8 + names.saveName.size() + names.title.size();
}

std::uint32_t OptionalFlags(const std::optional<DocumentNames>& names, const ColourTable* palette) {
  return (names ? kHasNames : 0u) | (palette != nullptr ? kHasPalette : 0u);
}

std::size_t OptionalSize(const std::optional<DocumentNames>& names, const ColourTable* palette) {
  return (names ? NamesSize(*names) : 0) + (palette != nullptr ? kPaletteBytes : 0);
}

Bytes EncodeWhole(const Surface& sheet, const std::optional<DocumentNames>& names,
                  const ColourTable* palette, std::uint32_t flags = 0) {
  Writer out(16 + OptionalSize(names, palette) + PixelBytes(sheet.Width(), sheet.Height()));
  // kWhole is always set here; callers' `flags` add only kBeginsDocument.
  out.Put(flags | kWhole | OptionalFlags(names, palette));
  out.PutNamesAndPalette(names, palette);
  out.Put(sheet.Width());
  out.Put(sheet.Height());
  out.PutPixels(sheet, 0, 0, sheet.Width(), sheet.Height());
  return out.Take();
}

class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : rest_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    // Fails without moving when too few bytes remain, so a cut payload is refused instead of read
    // past its end.
    if (rest_.size() < sizeof value) return false;
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_ = rest_.subspan(sizeof value);
    return true;
  }
  bool GetText(std::string& text) {
    std::uint32_t size = 0;
    // The size is checked against kMaxName and against the bytes left before anything is copied.
    if (!Get(size) || size > kMaxName || size > rest_.size()) return false;
    text.assign(reinterpret_cast<const char*>(rest_.data()), size);
    rest_ = rest_.subspan(size);
    return true;
  }
  bool GetPalette(ColourTable& palette) {
    // All palette::kColors entries must be present; a palette cut short is refused.
    if (rest_.size() < kPaletteBytes) return false;
    for (Color& c : palette) {
      c = Rgb(rest_[0], rest_[1], rest_[2]);
      rest_ = rest_.subspan(3);
    }
    return true;
  }
  const unsigned char* GetPixels(int width, int height) {
    const std::size_t size = PixelBytes(width, height);
    if (size > rest_.size()) return nullptr;
    // Returns a pointer into the payload, not a copy.
    const unsigned char* at = rest_.data();
    rest_ = rest_.subspan(size);
    return at;
  }
  bool AtEnd() const { return rest_.empty(); }
  std::size_t Left() const { return rest_.size(); }

 private:
  std::span<const unsigned char> rest_;
};

// Zero, negative or oversized sides from damaged bytes are refused.
bool SideFits(int side) { return side > 0 && side <= kMaxJournalSide; }

bool ReadWhole(Reader& in, StepPayload& out) {
  if (!in.Get(out.width) || !in.Get(out.height)) return false;
  if (!SideFits(out.width) || !SideFits(out.height)) return false;
  // Only a small black sheet is written without its pixels.
  if (out.blank) return PixelBytes(out.width, out.height) <= kMaxBlankBytes;
  out.pixels = in.GetPixels(out.width, out.height);
  return out.pixels != nullptr;
}

bool ReadRectangles(Reader& in, StepPayload& out) {
  std::uint32_t count = 0;
  if (!in.Get(count)) return false;
  // Each rectangle takes at least its 16 bytes of position and size.
  if (count > in.Left() / 16) return false;
  out.rectangles.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    StepPayload::Rectangle r{};
    if (!in.Get(r.x) || !in.Get(r.y) || !in.Get(r.width) || !in.Get(r.height)) return false;
    // Only the origin and the sizes are checked here; whether the rectangle fits a given sheet is
    // left to FitsSheet.
    if (r.x < 0 || r.y < 0 || !SideFits(r.width) || !SideFits(r.height)) return false;
    r.pixels = in.GetPixels(r.width, r.height);
    if (r.pixels == nullptr) return false;
    out.rectangles.push_back(r);
  }
  return true;
}

void WriteRows(Surface& sheet, const StepPayload::Rectangle& r) {
  // Sheet rows are sheet.Width() colours apart, so each row of the rectangle starts that far after
  // the one before.
  Color* out = sheet.Pixels(r.x, r.y, r.width, r.height);
  const std::size_t row = PixelBytes(r.width, 1);
  for (int y = 0; y < r.height; ++y) {
    ReadRow24(r.pixels + static_cast<std::size_t>(y) * row,
              out + static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.Width()), r.width);
  }
}

bool AllBlack(const Surface& sheet) {
  for (int y = 0; y < sheet.Height(); ++y) {
    const Color* row = sheet.Row(y);
    if (std::any_of(row, row + sheet.Width(), [](Color c) { return c != kBlack; })) return false;
  }
  return true;
}

// The step's tiles, each run of tiles side by side in one band joined into
// one rectangle: fewer, longer rows to pack.
std::vector<Step::Region> Bands(const Step& step) {
  std::vector<Step::Region> bands;
  // Only tiles next to each other in Regions() are joined, and only when one starts where the band
  // before ends on the same y and height. For example, (0,0,64,64) then (64,0,64,64) become
  // (0,0,128,64).
  for (const Step::Region& r : step.Regions()) {
    if (!bands.empty() && bands.back().y == r.y && bands.back().height == r.height &&
        bands.back().x + bands.back().width == r.x) {
      bands.back().width += r.width;
    } else {
      bands.push_back(r);
    }
  }
  return bands;
}

}  // namespace

Bytes EncodeStepResult(const Surface& sheet, const Step& step) {
  const std::optional<DocumentNames> names = step.NamesAfter();
  const std::optional<ColourTable> after =
      step.ChangesPalette() ? std::optional(step.PaletteAfter()) : std::nullopt;
  const ColourTable* palette = after ? &*after : nullptr;
  const std::uint32_t flags = step.BeginsDocument() ? kBeginsDocument : 0;
  // A step that holds the whole sheet writes the sheet as it now stands, with its size, instead of
  // rectangles.
  if (step.HoldsWhole()) return EncodeWhole(sheet, names, palette, flags);
  const std::vector<Step::Region> regions = Bands(step);
  // 8 covers the flags word and the rectangle count; each rectangle adds 16 bytes of position and
  // size before its pixels.
  std::size_t size = 8 + OptionalSize(names, palette);
  for (const Step::Region& r : regions) size += 16 + PixelBytes(r.width, r.height);
  Writer out(size);
  out.Put(flags | OptionalFlags(names, palette));
  out.PutNamesAndPalette(names, palette);
  out.Put(static_cast<std::uint32_t>(regions.size()));
  for (const Step::Region& r : regions) out.PutRectangle(sheet, r.x, r.y, r.width, r.height);
  return out.Take();
}

// A black sheet as the start has it is written by its size alone.
Bytes EncodeDocument(const Surface& sheet, const DocumentNames& names,
                     const ColourTable* palette) {
  // The size is checked before AllBlack, so a large sheet is written whole without being scanned.
  const bool small = PixelBytes(sheet.Width(), sheet.Height()) <= kMaxBlankBytes;
  if (small && sheet.Width() > 0 && sheet.Height() > 0 && AllBlack(sheet)) {
    return EncodeBlank(sheet.Width(), sheet.Height(), names, palette);
  }
  return EncodeWhole(sheet, names, palette);
}

Bytes EncodeBlank(int width, int height, const DocumentNames& names, const ColourTable* palette) {
  Writer out(16 + OptionalSize(names, palette));
  out.Put(kWhole | kBlank | OptionalFlags(names, palette));
  out.PutNamesAndPalette(names, palette);
  out.Put(width);
  out.Put(height);
  return out.Take();
}

Bytes EncodeNames(const DocumentNames& names) {
  Writer out(8 + NamesSize(names));
  out.Put(kHasNames);
  out.PutNames(names);
  // A rectangle count of zero: kWhole is unset, so the reader expects a count, and no pixels
  // follow.
  out.Put(std::uint32_t{0});
  return out.Take();
}

std::optional<StepPayload> DecodeStepPayload(std::span<const unsigned char> payload) {
  Reader in(payload);
  std::uint32_t flags = 0;
  // Unknown flag bits refuse the payload rather than misread what follows.
  if (!in.Get(flags) || (flags & ~kKnownFlags) != 0) return std::nullopt;
  StepPayload out;
  out.whole = (flags & kWhole) != 0;
  out.blank = (flags & kBlank) != 0;
  out.document = (flags & kBeginsDocument) != 0;
  // kBlank without kWhole means nothing and is refused.
  if (out.blank && !out.whole) return std::nullopt;
  // A step that begins a document always keeps its names.
  if (out.document && (flags & kHasNames) == 0) return std::nullopt;
  if ((flags & kHasNames) != 0) {
    DocumentNames names;
    if (!in.GetText(names.saveName) || !in.GetText(names.title)) return std::nullopt;
    out.names = std::move(names);
  }
  if ((flags & kHasPalette) != 0 && !in.GetPalette(out.palette.emplace())) return std::nullopt;
  const bool read = out.whole ? ReadWhole(in, out) : ReadRectangles(in, out);
  // AtEnd must hold once reading is done, so trailing bytes also refuse the payload.
  if (!read || !in.AtEnd()) return std::nullopt;
  return out;
}

bool FitsSheet(const StepPayload& payload, int width, int height) {
  // A whole payload always fits, because applying it resizes the sheet to its own size.
  if (payload.whole) return true;
  for (const StepPayload::Rectangle& r : payload.rectangles) {
    // Subtracting from the sheet's sides avoids computing x + width; on a sheet 100 wide with x =
    // 90, widths up to 10 pass.
    if (r.width > width - r.x || r.height > height - r.y) return false;
  }
  return true;
}

void ApplyStepPayload(const StepPayload& payload, Surface& sheet, DocumentNames& names,
                      ColourTable* palette) {
  // Names and palette are set before the pixels; the palette is written only when the caller
  // passes one.
  if (payload.names) names = *payload.names;
  if (payload.palette && palette != nullptr) *palette = *payload.palette;
  if (payload.whole) {
    // A blank payload of a new size only resizes the sheet; one of the same size is filled black.
    if (sheet.Width() != payload.width || sheet.Height() != payload.height) {
      sheet.Resize(payload.width, payload.height);
    } else if (payload.blank) {
      sheet.FillBlack(0, 0, payload.width, payload.height);
    }
    if (!payload.blank) {
      WriteRows(sheet, {0, 0, payload.width, payload.height, payload.pixels});
    }
    return;
  }
  // Rectangles are written as they stand, without FitsSheet's bounds check.
  for (const StepPayload::Rectangle& r : payload.rectangles) WriteRows(sheet, r);
}

}  // namespace quorvel

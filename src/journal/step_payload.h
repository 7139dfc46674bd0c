#pragma once

// The payloads of the records that carry pixels and names: pure functions
// from a sheet and a step to bytes and back, on any thread. Decoding checks
// every size against the bytes before it trusts it.

#include <cstdint>
#include <optional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"
#include "history/document_names.h"
#include "history/step.h"

namespace quorvel {

// Makes elements without setting them, where nothing is given to set them
// to: a buffer of bytes that are written next is not cleared first.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <typename U>
  explicit UnsetAllocator(const UnsetAllocator<U>& /*other*/) noexcept {}
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// Journal bytes: records, payloads, whole files read back.
using Bytes = std::vector<unsigned char, UnsetAllocator<unsigned char>>;

// The payload shared by the Document, Step, Restart and Names records: what
// a step left behind. Flags (whether the step begins a document among them),
// optional names, an optional palette (its 128 entries, three bytes each, red
// first), then either a whole sheet (its size and pixels, or only its size
// when it is all black) or changed rectangles, each with its pixels row by
// row, three bytes a pixel, blue first.

Bytes EncodeStepResult(const Surface& sheet, const Step& step);
// `palette`: the document's, nullptr for none.
Bytes EncodeDocument(const Surface& sheet, const DocumentNames& names,
                     const ColourTable* palette = nullptr);
Bytes EncodeBlank(int width, int height, const DocumentNames& names,
                  const ColourTable* palette = nullptr);
Bytes EncodeNames(const DocumentNames& names);

// A checked view of a payload: every size fits the bytes it came with.
struct StepPayload {
  struct Rectangle {
    int x;
    int y;
    int width;
    int height;
    const unsigned char* pixels;
  };
  std::optional<DocumentNames> names;
  std::optional<ColourTable> palette;  // the palette the step left, when it changed it
  bool document = false;  // the step begins a document (Step::BeginsDocument)
  bool whole = false;
  bool blank = false;
  int width = 0;              // of a whole sheet
  int height = 0;
  const unsigned char* pixels = nullptr;  // of a whole sheet that is not blank
  std::vector<Rectangle> rectangles;
};

inline constexpr int kMaxJournalSide = 16384;

std::optional<StepPayload> DecodeStepPayload(std::span<const unsigned char> payload);

// Whether the rectangles lie inside a sheet of that size (a whole sheet fits any).
bool FitsSheet(const StepPayload& payload, int width, int height);
// Writes the payload's result into `sheet`, `names` and, unless nullptr,
// `palette`; FitsSheet must hold.
void ApplyStepPayload(const StepPayload& payload, Surface& sheet, DocumentNames& names,
                      ColourTable* palette = nullptr);

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/surface.h"
#include "history/document_names.h"
#include "history/step.h"

namespace quorvel {

// The payload shared by the Document, Step, Restart and Names records: what
// a step left behind. Optional names, then either a whole sheet (its size
// and pixels, or only its size when it is all black) or changed rectangles,
// each with its pixels row by row.
using Bytes = std::vector<unsigned char>;

Bytes EncodeStepResult(const Surface& sheet, const Step& step);
Bytes EncodeDocument(const Surface& sheet, const DocumentNames& names);
Bytes EncodeBlank(int width, int height, const DocumentNames& names);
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
  bool whole = false;
  bool blank = false;
  int width = 0;   // of a whole sheet
  int height = 0;
  const unsigned char* pixels = nullptr;  // of a whole sheet that is not blank
  std::vector<Rectangle> rectangles;
};

inline constexpr int kMaxJournalSide = 16384;

std::optional<StepPayload> DecodeStepPayload(std::span<const unsigned char> payload);

// Whether the rectangles lie inside a sheet of that size (a whole sheet fits any).
bool FitsSheet(const StepPayload& payload, int width, int height);
// Writes the payload's result into `sheet` and `names`; FitsSheet must hold.
void ApplyStepPayload(const StepPayload& payload, Surface& sheet, DocumentNames& names);

}  // namespace quorvel

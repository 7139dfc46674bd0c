#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// The tests' own PNG writer: samples as given, rows unfiltered, Adam7 passes
// when asked, every chunk spelled out so that a test can break any of them.
namespace quorvel::testing {

struct PngChunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

struct PngWriter {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;
  std::vector<std::uint8_t> palette;  // PLTE: red, green, blue an entry
  std::vector<std::uint8_t> trns;     // tRNS as stored, when not empty
  // Each pixel's samples in file order, row by row from the top.
  std::vector<std::vector<std::uint32_t>> samples;

  int Channels() const {
    switch (colourType) {
      case 2:
        return 3;
      case 4:
        return 2;
      case 6:
        return 4;
      default:
        return 1;
    }
  }

  // The chunks of the file between the signature and IEND.
  std::vector<PngChunk> Chunks() const {
    std::vector<PngChunk> chunks;
    std::vector<std::uint8_t> ihdr;
    PutBig(ihdr, static_cast<std::uint32_t>(width));
    PutBig(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(bitDepth),
                             static_cast<std::uint8_t>(colourType), 0, 0,
                             static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    chunks.push_back({"IHDR", ihdr});
    if (!palette.empty()) chunks.push_back({"PLTE", palette});
    if (!trns.empty()) chunks.push_back({"tRNS", trns});
    const std::vector<std::uint8_t> raw = Scanlines();
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> idat(size);
    compress(idat.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    idat.resize(size);
    chunks.push_back({"IDAT", idat});
    return chunks;
  }

  std::vector<std::uint8_t> Build() const { return Assemble(Chunks()); }

  static std::vector<std::uint8_t> Assemble(const std::vector<PngChunk>& chunks) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const PngChunk& c : chunks) AppendChunk(out, c);
    AppendChunk(out, {"IEND", {}});
    return out;
  }

  static void AppendChunk(std::vector<std::uint8_t>& out, const PngChunk& c) {
    PutBig(out, static_cast<std::uint32_t>(c.data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), c.type.begin(), c.type.end());
    out.insert(out.end(), c.data.begin(), c.data.end());
    PutBig(out, static_cast<std::uint32_t>(
                    crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
  }

  static void PutBig(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
  }

 private:
  // Filter byte 0, then the samples of the pixels packed at the bit depth.
  void AppendRow(std::vector<std::uint8_t>& raw, int y, int x0, int dx) const {
    raw.push_back(0);
    std::uint32_t bits = 0;
    int count = 0;
    const auto flush = [&] {
      while (count >= 8) {
        raw.push_back(static_cast<std::uint8_t>(bits >> (count - 8)));
        count -= 8;
      }
    };
    for (int x = x0; x < width; x += dx) {
      for (std::uint32_t s : samples[static_cast<std::size_t>(y) * width + x]) {
        bits = (bits << bitDepth) | s;
        count += bitDepth;
        flush();
      }
    }
    if (count > 0) raw.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
  }

  std::vector<std::uint8_t> Scanlines() const {
    std::vector<std::uint8_t> raw;
    if (!interlaced) {
      for (int y = 0; y < height; ++y) AppendRow(raw, y, 0, 1);
      return raw;
    }
    // Adam7: start column, start row, column step, row step of each pass.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
      if (p[0] >= width) continue;
      for (int y = p[1]; y < height; y += p[3]) AppendRow(raw, y, p[0], p[2]);
    }
    return raw;
  }
};

}  // namespace quorvel::testing

#include "io/png/png_codec.h"

#include <spng.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/rows24.h"
#include "io/bmp/bmp_indexed_rows.h"
#include "io/common/over_black.h"
#include "io/png/png_rows.h"

namespace quorvel {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Text and other side chunks are kept by the library while it reads; a file
// that asks for more than this is refused rather than allowed to fill memory.
constexpr std::size_t kChunkCacheBytes = std::size_t{64} << 20;

struct FreeContext {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, FreeContext>;

Context NewContext(int flags) {
  Context ctx(spng_ctx_new(flags));
  if (!ctx) throw std::bad_alloc();
  return ctx;
}

// The library's own text for its error codes is exact and short: right for
// a failure of the writer, which only a fault of ours can cause.
void Check(int error, const char* what) {
  if (error != 0) throw PngError(std::string("PNG ") + what + ": " + spng_strerror(error));
}

[[noreturn]] void Damaged(const std::string& detail) {
  throw PngError("The PNG file is damaged (" + detail + ")");
}

// A file that cannot be read is told in the reader's terms: what is wrong with
// it, not the state the library was left in. `part` names what was being read.
void CheckRead(int error, const char* part) {
  switch (error) {
    case 0:
      return;
    case SPNG_EMEM:
      throw std::bad_alloc();
    case SPNG_IO_EOF:
    case SPNG_EIO:
    case SPNG_EOF:
    case SPNG_EIDAT_TOO_SHORT:
    case SPNG_ECHUNK_SIZE:
      Damaged("it ends too soon");
    case SPNG_ECHUNK_CRC:
      Damaged("a checksum does not match its data");
    case SPNG_EBADSTATE:  // an earlier part could not be read to its end
      Damaged("it is cut short or broken");
    case SPNG_EIDAT_STREAM:
    case SPNG_EZLIB:
    case SPNG_EFILTER:
      Damaged("its picture data is broken");
    default:
      Damaged(std::string("its ") + part + " is not valid");
  }
}

std::uint32_t LoadBigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Deflate turns at most 258 bytes into two bits of output (about 1032 to 1),
// so a file too short to hold the picture's rows even so is refused before
// the picture is allocated.
constexpr std::uint64_t kMostDeflateRatio = 1032;

std::uint64_t ScanlineBytes(const spng_ihdr& ihdr) {
  const std::uint64_t samples = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR         ? 3
                                : ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA   ? 4
                                : ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                                                                                      : 1;
  const std::uint64_t rowBits = std::uint64_t{ihdr.width} * samples * ihdr.bit_depth;
  return std::uint64_t{ihdr.height} * (1 + (rowBits + 7) / 8);
}

bool MayBeTransparent(spng_ctx* ctx, const spng_ihdr& ihdr) {
  if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
      ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) {
    return true;
  }
  spng_trns trns{};
  return spng_get_trns(ctx, &trns) == 0;
}

// The colour table's entries with their tRNS opacities laid over black: a
// palette picture's transparency costs nothing per pixel.
std::vector<Color> ColourTableOf(spng_ctx* ctx) {
  spng_plte plte{};
  CheckRead(spng_get_plte(ctx, &plte), "colour table");
  spng_trns trns{};
  const bool hasTrns = spng_get_trns(ctx, &trns) == 0;
  std::vector<Color> table;
  for (std::uint32_t i = 0; i < plte.n_entries && i < 256; ++i) {
    const spng_plte_entry& e = plte.entries[i];
    const std::uint32_t alpha = hasTrns && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255;
    table.push_back(OverBlack(Rgb(e.red, e.green, e.blue), alpha));
  }
  return table;
}

// The colour table for every index a row can hold: those past it are black.
std::array<Color, 256> PaletteOf(spng_ctx* ctx) {
  std::array<Color, 256> palette{};
  const std::vector<Color> table = ColourTableOf(ctx);
  std::copy(table.begin(), table.end(), palette.begin());
  return palette;
}

// A context reading `bytes` with the limits every read keeps.
Context ReadingContext(std::span<const std::uint8_t> bytes) {
  // The zlib checksum is skipped: every chunk's CRC already covers the data.
  Context ctx = NewContext(SPNG_CTX_IGNORE_ADLER32);
  spng_set_image_limits(ctx.get(), kMaxPictureSide, kMaxPictureSide);
  spng_set_chunk_limits(ctx.get(), bytes.size(), kChunkCacheBytes);
  CheckRead(spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()), "header");
  return ctx;
}

// The common kinds, 8-bit RGB and palette pictures without interlacing, row
// by row as stored, through the same row converters as BMP files.
void DecodeRows(spng_ctx* ctx, const spng_ihdr& ihdr, Surface& picture) {
  std::size_t size = 0;
  CheckRead(spng_decoded_image_size(ctx, SPNG_FMT_PNG, &size), "header");
  CheckRead(spng_decode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE),
            "picture data");
  std::vector<std::uint8_t> row(size / ihdr.height);
  const int width = picture.Width();
  Color* out = picture.Pixels();
  std::optional<bmp::IndexedRows> indexed;
  if (ihdr.color_type == SPNG_COLOR_TYPE_INDEXED) indexed.emplace(ihdr.bit_depth, PaletteOf(ctx));
  for (int y = 0; y < picture.Height(); ++y, out += width) {
    const int result = spng_decode_row(ctx, row.data(), row.size());
    if (result != 0 && result != SPNG_EOI) CheckRead(result, "picture data");
    if (indexed) {
      indexed->Read(row.data(), out, width);
    } else {
      ReadRowRedFirst24(row.data(), out, width);
    }
  }
}

}  // namespace

bool IsPng(std::span<const std::uint8_t> head) {
  return head.size() >= sizeof kSignature &&
         std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

namespace {

struct HeaderSize {
  std::uint32_t width;
  std::uint32_t height;
};

// The signature, the header chunk's length and type, then width and height,
// as the file states them.
std::optional<HeaderSize> StatedSize(std::span<const std::uint8_t> head) {
  if (head.size() < 24 || !IsPng(head) || std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return HeaderSize{LoadBigEndian(head.data() + 16), LoadBigEndian(head.data() + 20)};
}

bool TooLarge(const HeaderSize& size) {
  return size.width > kMaxPictureSide || size.height > kMaxPictureSide;
}

}  // namespace

std::optional<PictureSize> PeekPngSize(std::span<const std::uint8_t> head) {
  const std::optional<HeaderSize> size = StatedSize(head);
  if (!size || size->width == 0 || size->height == 0 || TooLarge(*size)) return std::nullopt;
  return PictureSize{static_cast<int>(size->width), static_cast<int>(size->height)};
}

Surface DecodePng(std::span<const std::uint8_t> bytes) {
  if (!IsPng(bytes)) throw PngError("Not a PNG file: bad signature");
  if (const std::optional<HeaderSize> stated = StatedSize(bytes); stated && TooLarge(*stated)) {
    throw PngError(TooLargeText(stated->width, stated->height));
  }
  const Context ctx = ReadingContext(bytes);
  spng_ihdr ihdr{};
  CheckRead(spng_get_ihdr(ctx.get(), &ihdr), "header");
  if (ScanlineBytes(ihdr) > bytes.size() * kMostDeflateRatio) {
    Damaged("it is too short for a picture of " + std::to_string(ihdr.width) + " \u00d7 " +
            std::to_string(ihdr.height) + " pixels");
  }
  std::size_t size = 0;
  CheckRead(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size), "header");
  if (size != std::size_t{ihdr.width} * ihdr.height * sizeof(Color))
    Damaged("its header is not valid");
  const bool transparent = MayBeTransparent(ctx.get(), ihdr);
  Surface picture(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), Surface::Unfilled{});
  if (ihdr.interlace_method == SPNG_INTERLACE_NONE &&
      ((ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR && ihdr.bit_depth == 8 && !transparent) ||
       ihdr.color_type == SPNG_COLOR_TYPE_INDEXED)) {
    DecodeRows(ctx.get(), ihdr, picture);
  } else {
    // Four bytes a pixel either way: the picture's own pixels take the
    // decoded bytes and are then turned into colours where they lie.
    Color* pixels = picture.Pixels();
    CheckRead(spng_decode_image(ctx.get(), pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS),
              "picture data");
    png::RgbaToColours(pixels, size / sizeof(Color), transparent);
  }
  // The rest of the file, so that a damaged end (the last data chunk's CRC
  // included) is not taken for a good picture.
  CheckRead(spng_decode_chunks(ctx.get()), "picture data");
  return picture;
}

std::optional<std::vector<Color>> PngColourTable(std::span<const std::uint8_t> bytes) {
  if (!IsPng(bytes)) throw PngError("Not a PNG file: bad signature");
  const Context ctx = ReadingContext(bytes);
  spng_ihdr ihdr{};
  CheckRead(spng_get_ihdr(ctx.get(), &ihdr), "header");
  if (ihdr.color_type != SPNG_COLOR_TYPE_INDEXED) return std::nullopt;
  return ColourTableOf(ctx.get());
}

namespace {

Context EncodingContext() {
  Context ctx = NewContext(SPNG_CTX_ENCODER);
  Check(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1), "writer");
  return ctx;
}

PngBytes EncodedBytes(spng_ctx* ctx) {
  std::size_t size = 0;
  int error = 0;
  void* data = spng_get_png_buffer(ctx, &size, &error);
  Check(error, "writer");
  return PngBytes(data, size);
}

void SetHeader(spng_ctx* ctx, const Surface& picture, std::uint8_t colourType) {
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(picture.Width());
  ihdr.height = static_cast<std::uint32_t>(picture.Height());
  ihdr.bit_depth = 8;
  ihdr.color_type = colourType;
  Check(spng_set_ihdr(ctx, &ihdr), "header");
}

// The rows as `row` writes them into a buffer of `rowBytes`, after the
// header and the chunks that go before them.
template <typename RowWriter>
void EncodeRows(spng_ctx* ctx, const Surface& picture, std::size_t rowBytes, RowWriter row) {
  Check(spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
        "writer");
  std::vector<std::uint8_t> bytes(rowBytes);
  for (int y = 0; y < picture.Height(); ++y) {
    row(picture.Row(y), bytes.data());
    const int result = spng_encode_row(ctx, bytes.data(), bytes.size());
    if (result != SPNG_EOI) Check(result, "writer");
  }
}

}  // namespace

PngBytes EncodeIndexedPng(const Surface& indices, std::span<const Color> palette,
                          bool transparentFirst) {
  const Context ctx = EncodingContext();
  SetHeader(ctx.get(), indices, SPNG_COLOR_TYPE_INDEXED);
  spng_plte plte{};
  plte.n_entries = static_cast<std::uint32_t>(std::min<std::size_t>(palette.size(), 256));
  for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
    plte.entries[i] = {static_cast<std::uint8_t>(palette[i] >> 16),
                       static_cast<std::uint8_t>(palette[i] >> 8),
                       static_cast<std::uint8_t>(palette[i]), 255};
  }
  Check(spng_set_plte(ctx.get(), &plte), "colour table");
  if (transparentFirst) {
    spng_trns trns{};
    trns.n_type3_entries = 1;
    trns.type3_alpha[0] = 0;
    Check(spng_set_trns(ctx.get(), &trns), "transparency");
  }
  Check(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE), "writer");
  const auto width = static_cast<std::size_t>(indices.Width());
  EncodeRows(ctx.get(), indices, width,
             [width](const Color* in, std::uint8_t* out) {
               for (std::size_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(in[x]);
             });
  return EncodedBytes(ctx.get());
}

PngBytes EncodePng(const Surface& picture, bool transparentBlack) {
  const Context ctx = EncodingContext();
  // Dot art repeats exact colours, which deflate finds best in the rows as
  // they are: unfiltered at a low level its files come out about half the
  // size of adaptively filtered ones, in a tenth of the time. Pictures of
  // many colours (photographs) keep the library's adaptive filters.
  if (png::FewColours(picture)) {
    Check(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE), "writer");
    Check(spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 2), "writer");
  }
  const std::size_t channels = transparentBlack ? 4 : 3;
  const int width = picture.Width();
  SetHeader(ctx.get(), picture,
            transparentBlack ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR);
  EncodeRows(ctx.get(), picture, channels * static_cast<std::size_t>(width),
             [transparentBlack, width](const Color* in, std::uint8_t* out) {
               if (transparentBlack) {
                 png::ColoursToRgbaBlackTransparent(in, out, width);
               } else {
                 png::ColoursToRgb(in, out, width);
               }
             });
  return EncodedBytes(ctx.get());
}

}  // namespace quorvel

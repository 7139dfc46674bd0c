#include "io/gif/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "io/common/picture_error.h"

namespace quorvel {

namespace {

struct ByteSource {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int ReadBytes(GifFileType* file, GifByteType* into, int count) {
  auto* source = static_cast<ByteSource*>(file->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)),
                                 source->bytes.size() - source->at);
  std::memcpy(into, source->bytes.data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

[[noreturn]] void Damaged(int error) {
  const char* text = GifErrorString(error);
  throw PictureError(std::string("the GIF file is damaged or cut short (") +
                     (text != nullptr ? text : "unreadable") + ")");
}

struct CloseReader {
  void operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
  }
};
using Reader = std::unique_ptr<GifFileType, CloseReader>;

void Check(GifFileType* file, int result) {
  if (result == GIF_ERROR) Damaged(file->Error);
}

void CheckSide(int width, int height) {
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    throw PictureError(TooLargeText(static_cast<std::uint64_t>(width),
                                    static_cast<std::uint64_t>(height)));
  }
}

// Reads past a frame's pixels without decoding them.
void SkipImage(GifFileType* file) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  Check(file, DGifGetCode(file, &codeSize, &block));
  while (block != nullptr) Check(file, DGifGetCodeNext(file, &block));
}

// The rows of an interlaced frame come in four passes: every eighth row from
// 0, every eighth from 4, every fourth from 2, then every second from 1.
int RowOfLine(int line, int height, bool interlaced) {
  if (!interlaced) return line;
  struct Pass {
    int first, step;
  };
  constexpr Pass kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const Pass& pass : kPasses) {
    const int rows = pass.first < height ? (height - pass.first + pass.step - 1) / pass.step : 0;
    if (line < rows) return pass.first + line * pass.step;
    line -= rows;
  }
  return height;  // past the frame: never reached for a line within it
}

// What the frame after this one is drawn over.
class Canvas {
 public:
  explicit Canvas(int side) : picture_(side, side), before_(side, side) {}

  const Surface& Picture() const { return picture_; }

  // Puts the last frame away as it asked, then draws the next one.
  void Draw(GifFileType* file, const GraphicsControlBlock& control) {
    PutAwayLastFrame();
    if (control.DisposalMode == DISPOSE_PREVIOUS) before_ = picture_;
    const GifImageDesc& frame = file->Image;
    last_ = {frame.Left, frame.Top, frame.Width, frame.Height, control.DisposalMode};
    if (frame.Width <= 0 || frame.Height <= 0) {
      SkipImage(file);
      return;
    }
    const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : file->SColorMap;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    for (int n = 0; n < frame.Height; ++n) {
      Check(file, DGifGetLine(file, line.data(), frame.Width));
      const int y = frame.Top + RowOfLine(n, frame.Height, frame.Interlace);
      if (y >= picture_.Height()) continue;
      for (int x = 0; x < frame.Width && frame.Left + x < picture_.Width(); ++x) {
        const int index = line[static_cast<std::size_t>(x)];
        if (index == control.TransparentColor) continue;
        picture_.SetPixel(frame.Left + x, y, ColourOf(map, index));
      }
    }
  }

 private:
  struct Placed {
    int left = 0, top = 0, width = 0, height = 0;
    int disposal = DISPOSAL_UNSPECIFIED;
  };

  // A frame without a table of its own or a global one shows its indices as
  // greys; an index past its table shows black.
  static Color ColourOf(const ColorMapObject* map, int index) {
    if (map == nullptr) return Rgb(index, index, index);
    if (index >= map->ColorCount) return kBlack;
    const GifColorType& c = map->Colors[index];
    return Rgb(c.Red, c.Green, c.Blue);
  }

  void PutAwayLastFrame() {
    if (last_.disposal == DISPOSE_BACKGROUND) {
      picture_.FillBlack(last_.left, last_.top, last_.width, last_.height);
    } else if (last_.disposal == DISPOSE_PREVIOUS) {
      picture_ = before_;
    }
  }

  Surface picture_;
  Surface before_;  // the picture before the last frame, while it asks to be undone
  Placed last_;
};

// Reads an extension; a graphic control block that holds the next frame's
// timing, disposal and transparent index is kept in `control`.
void ReadExtension(GifFileType* file, GraphicsControlBlock& control) {
  int code = 0;
  GifByteType* block = nullptr;
  Check(file, DGifGetExtension(file, &code, &block));
  GraphicsControlBlock read{};
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
      DGifExtensionToGCB(block[0], block + 1, &read) == GIF_OK) {
    control = read;
  }
  while (block != nullptr) Check(file, DGifGetExtensionNext(file, &block));
}

GraphicsControlBlock NoControl() {
  GraphicsControlBlock none{};
  none.DisposalMode = DISPOSAL_UNSPECIFIED;
  none.TransparentColor = NO_TRANSPARENT_COLOR;
  return none;
}

}  // namespace

AnimationFrames DecodeGifAnimation(std::span<const std::uint8_t> bytes, int side,
                                   std::size_t most) {
  ByteSource source{bytes};
  int error = 0;
  Reader file(DGifOpen(&source, ReadBytes, &error));
  if (!file) Damaged(error);
  CheckSide(file->SWidth, file->SHeight);

  AnimationFrames animation;
  Canvas canvas(side);
  GraphicsControlBlock control = NoControl();
  for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
    Check(file.get(), DGifGetRecordType(file.get(), &record));
    if (record == EXTENSION_RECORD_TYPE) {
      ReadExtension(file.get(), control);
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      // The header alone: the descriptor list of DGifGetImageDesc would grow
      // with every frame of a file that holds millions.
      Check(file.get(), DGifGetImageHeader(file.get()));
      CheckSide(file->Image.Width, file->Image.Height);
      if (animation.frames.size() < most) {
        canvas.Draw(file.get(), control);
      } else {
        SkipImage(file.get());
      }
      if (animation.frames.size() < most) {
        animation.frames.push_back(canvas.Picture());
        animation.durations.push_back(control.DelayTime * 10);
      }
      ++animation.total;
      control = NoControl();
    }
  }
  if (animation.total == 0) throw PictureError("the GIF file holds no picture");
  return animation;
}

}  // namespace quorvel

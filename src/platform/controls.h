#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/surface.h"
#include "platform/input.h"

namespace quorvel {

// A component placed on the form's client area.
class Control {
 public:
  explicit Control(std::string name) : Name(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  std::string Name;
  int Left = 0;
  int Top = 0;
  bool Visible = true;
  bool Enabled = true;  // a disabled control lets the pointer through
};

using MouseDownHandler = std::function<void(MouseButton, ShiftState, int x, int y)>;
using MouseMoveHandler = std::function<void(ShiftState, int x, int y)>;

// An image area: shows its Picture 1:1 with its top-left at (Left, Top).
class Image : public Control {
 public:
  using Control::Control;

  Surface Picture;
  bool AutoSize = false;  // the area takes the size of its picture
  int Cursor = 0;  // cursor number; 0 is the system arrow
  std::optional<Color> TransparentColor;  // pixels of this colour are not drawn
  MouseDownHandler OnMouseDown;
  MouseMoveHandler OnMouseMove;
  MouseDownHandler OnMouseUp;  // a release while this area holds the pointer

  int Width() const { return AutoSize ? Picture.Width() : width_; }
  int Height() const { return AutoSize ? Picture.Height() : height_; }
  void SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    width_ = width;
    height_ = height;
  }

  // Asks for the area to be shown again with its current pixels.
  void Repaint() { repaintRequested_ = true; }
  // True when the screen is behind: Repaint was asked for or a pixel was set.
  bool NeedsPaint() const { return repaintRequested_ || Picture.Dirty(); }
  void MarkPainted() {
    repaintRequested_ = false;
    Picture.ClearDirty();
    Picture.ClearWritten();
  }

 private:
  int width_ = 0;
  int height_ = 0;
  bool repaintRequested_ = false;
};

// A text sized to its caption, in the form's font. It takes the pointer but
// has no events.
class Label : public Control {
 public:
  using Control::Control;
  std::string Caption;
};

}  // namespace quorvel

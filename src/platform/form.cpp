/*
 * Routes the window system's events to the form's controls and handlers. ControlAt hit-tests from
 * the topmost control down. A mouse press captures the image it lands on, and moves and the
 * release then go to that image until no button is held. Every handler runs through Deliver, which
 * turns an exception into an error box captioned with the executable's name, so a failing handler
 * ends only its own event.
 */
#include "platform/form.h"

#include <exception>
#include <filesystem>

namespace quorvel {

namespace {

// Half-open: the right and bottom edges lie outside, so an area of zero width takes no point.
bool Inside(int x, int y, int left, int top, int width, int height) {
  return x >= left && y >= top && x < left + width && y < top + height;
}

}  // namespace

Control* Form::ControlAt(int x, int y) const {
  // Walks backward through creation order, so the control drawn last, which lies on top, wins.
  for (auto it = Controls.rbegin(); it != Controls.rend(); ++it) {
    Control* control = *it;
    // A hidden or disabled control lets the point fall through to the ones below.
    if (!control->Visible || !control->Enabled) continue;
    if (auto* image = dynamic_cast<Image*>(control)) {
      if (Inside(x, y, image->Left, image->Top, image->Width(), image->Height())) return image;
    } else if (auto* label = dynamic_cast<Label*>(control)) {
      // Measuring lays the text out: not for a point above or left of it.
      if (x < label->Left || y < label->Top) continue;
      const TextSize size = Svc.MeasureText(label->Caption);
      if (Inside(x, y, label->Left, label->Top, size.Width, size.Height)) return label;
    }
  }
  return nullptr;
}

void Form::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  // While a capture holds, a press goes to the captured image wherever it lands. Otherwise a press
  // on a label or on the background finds no image and is dropped.
  auto* image = dynamic_cast<Image*>(captured_ ? captured_ : ControlAt(x, y));
  if (image == nullptr) return;
  // Captures even when the image has no press handler, so its moves and release still reach it.
  captured_ = image;
  if (image->OnMouseDown) {
    Deliver([&] { image->OnMouseDown(button, shift, x - image->Left, y - image->Top); });
  }
}

void Form::MouseMove(ShiftState shift, int x, int y) {
  // A captured image gets every move, even off its area.
  if (Image* image = captured_) {
    if (image->OnMouseMove) {
      Deliver([&] { image->OnMouseMove(shift, x - image->Left, y - image->Top); });
    }
    return;
  }
  Control* control = ControlAt(x, y);
  if (auto* image = dynamic_cast<Image*>(control)) {
    if (image->OnMouseMove) {
      Deliver([&] { image->OnMouseMove(shift, x - image->Left, y - image->Top); });
    }
  } else if (control == nullptr && OnMouseMove) {
    Deliver([&] { OnMouseMove(shift, x, y); });
  }
}

void Form::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  Image* image = captured_;
  // The capture lasts while any button that could have started it is held.
  if (!shift.Left && !shift.Right && !shift.Middle) captured_ = nullptr;
  if (image != nullptr && image->OnMouseUp) {
    Deliver([&] { image->OnMouseUp(button, shift, x - image->Left, y - image->Top); });
  }
}

void Form::KeyDown(int key, ShiftState shift) {
  if (OnKeyDown) Deliver([&] { OnKeyDown(key, shift); });
}

void Form::KeyUp(int key, ShiftState shift) {
  if (OnKeyUp) Deliver([&] { OnKeyUp(key, shift); });
}

void Form::Click(MenuItem& item) {
  // A disabled item ignores the click even when it has a handler.
  if (item.OnClick && item.Enabled) Deliver([&] { item.OnClick(item); });
}

void Form::Tick(Timer& timer) {
  if (timer.Enabled && timer.OnTimer) Deliver([&] { timer.OnTimer(); });
}

void Form::DropFile(const std::string& path) {
  if (OnDropFile) Deliver([&] { OnDropFile(path); });
}

void Form::CloseView(ViewWindow& view) {
  // Hidden before the handler runs, so the view stays hidden even if the handler throws.
  view.Visible = false;
  if (view.OnClose) Deliver([&] { view.OnClose(); });
}

bool Form::QueryClose() {
  if (!OnCloseQuery) return true;
  // Starts false, so an exception in the handler keeps the window open. A handler that leaves
  // `answer` alone lets it close.
  bool canClose = false;
  Deliver([&] {
    bool answer = true;
    OnCloseQuery(answer);
    canClose = answer;
  });
  return canClose;
}

void Form::Deliver(const std::function<void()>& handler) {
  std::string error;
  try {
    handler();
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "Unknown error";
  }
  // The box is shown only after the catch blocks have ended, with a full stop added to the
  // message.
  Svc.ShowMessage(error + ".", ApplicationTitle(), MessageButtons::Ok, MessageIcon::Error);
}

std::string Form::ApplicationTitle() const {
  // For example, an executable at /usr/bin/quorvel gives "quorvel".
  return std::filesystem::path(Svc.ExecutablePath()).stem().string();
}

}  // namespace quorvel

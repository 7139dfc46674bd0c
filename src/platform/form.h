#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/cursor_shape.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "platform/menu.h"
#include "platform/services.h"
#include "platform/view_window.h"

namespace quorvel {

struct FontSpec {
  std::string Name;
  int Height = 11;  // character height in pixels
  Color Colour = 0;
};

using KeyHandler = std::function<void(int& key, ShiftState)>;

// A top-level window: its properties, its controls in creation order (the
// paint and hit-test order) and its menu. The window system feeds events in
// through the entry points below, which route them the way the handlers
// expect and report any exception in the application's error box.
class Form {
 public:
  explicit Form(Services& services) : Svc(services) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Services& Svc;
  std::string Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  Color BackgroundColor = 0;
  FontSpec Font;
  Surface Icon;  // the window's icon
  MenuItem Menu{"MainMenu"};
  std::vector<Control*> Controls;  // creation order; later ones lie on top
  std::vector<Timer*> Timers;
  std::vector<ViewWindow*> Views;  // the windows beside this one that only show
  std::map<int, CursorShape> Cursors;  // the screen's cursor table by number
  KeyHandler OnKeyDown;
  KeyHandler OnKeyUp;
  MouseMoveHandler OnMouseMove;  // the pointer over no image area and no label
  // A file dropped onto the window, by its full path; nullptr takes no drops.
  std::function<void(const std::string& path)> OnDropFile;
  // Asked before the window closes by the window system's close (the close
  // box); clearing `canClose` keeps it open.
  std::function<void(bool& canClose)> OnCloseQuery;

  // Event entry points, client coordinates.
  void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void MouseMove(ShiftState shift, int x, int y);
  void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  void KeyDown(int key, ShiftState shift);
  void KeyUp(int key, ShiftState shift);
  void Click(MenuItem& item);
  void Tick(Timer& timer);
  void DropFile(const std::string& path);
  // The user closed `view`.
  void CloseView(ViewWindow& view);
  // Whether the window may close now (OnCloseQuery); an error keeps it open.
  bool QueryClose();

  // The control that takes the pointer at (x, y): the topmost visible,
  // enabled image or label there, or nullptr for the background.
  Control* ControlAt(int x, int y) const;
  // The image area that mouse moves go to now, if a press captured one.
  Image* Captured() const { return captured_; }

  void Close() { closeRequested_ = true; }
  bool CloseRequested() const { return closeRequested_; }

  // Runs one event's handler; an exception ends it and shows the error box.
  void Deliver(const std::function<void()>& handler);
  // The caption of the error box: the executable's name without folder or extension.
  std::string ApplicationTitle() const;

 private:
  Image* captured_ = nullptr;
  bool closeRequested_ = false;
};

}  // namespace quorvel

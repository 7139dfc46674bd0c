#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "fake_services.h"
#include "file_corpus.h"
#include "soak_random.h"

namespace quorvel::soak {

enum class EventKind { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Menu, Tick, Clipboard };

// What the outside world puts on the clipboard between two events.
struct ClipboardChange {
  std::optional<Surface> picture;  // nullopt: no picture on offer
  bool paletteOnly = true;
  bool fails = false;  // offered, but reading it fails
};

// One event as the window system would deliver it, with the answers that the
// dialogs and message boxes it opens will get.
struct SoakEvent {
  EventKind kind = EventKind::Tick;
  MouseButton button = MouseButton::Left;
  ShiftState shift;
  int x = 0;  // client coordinates
  int y = 0;
  int key = 0;
  MenuItem* item = nullptr;
  std::optional<MessageResult> answer;  // for "New?"; none queued means No
  bool dialogCancels = false;
  std::optional<std::string> dialogPath;  // queued for a file dialog, with dialogCancels false
  std::optional<ClipboardChange> clipboard;
};

// Draws a seeded, reproducible stream of events for a started TForm1: presses,
// releases and moves of every button over every image area, the background
// and far outside, with the held buttons kept consistent; key presses and
// releases of every code with any modifiers; every leaf of the menu, with
// dialog and "New?" answers, and undo and redo besides; timer ticks; and
// clipboard changes.
class EventGenerator {
 public:
  EventGenerator(std::uint64_t seed, TForm1& form, const FileCorpus& files);

  // The next event, given the form as it stands (the sheet's size, whether
  // Save will ask for a name).
  SoakEvent Next();

 private:
  SoakEvent Press();
  SoakEvent Release();
  SoakEvent Move();
  SoakEvent Key(EventKind kind);
  SoakEvent MenuClick();
  SoakEvent UndoOrRedo();
  SoakEvent ClipboardEvent();
  ShiftState Modifiers();
  void PickPoint(SoakEvent& event);
  bool AnyHeld() const { return held_[0] || held_[1] || held_[2] || held_[3]; }

  SoakRandom random_;
  TForm1& form_;
  const FileCorpus& files_;
  std::vector<MenuItem*> leaves_;
  bool held_[4] = {};  // by MouseButton: left, right, middle, other
  int lastX_ = 0;
  int lastY_ = 0;
};

// Hands the event to the form through its entry points, after queueing the
// answers and setting up the clipboard it carries.
void ApplyEvent(TForm1& form, testing::FakeServices& services, const SoakEvent& event);

// One line for a failure report, e.g. "MouseDown Right (300, 40) Ctrl held=LR".
// The kind of an event by name, as the failure report and the tally print it.
std::string KindName(const SoakEvent& event);
std::string Describe(const SoakEvent& event, const FileCorpus& files);

}  // namespace quorvel::soak

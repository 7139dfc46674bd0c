/*
 * Produces random editor input for soak runs from a seeded SoakRandom, then applies and describes
 * it. Next picks a kind of event by weight. The mouse builders share held_, which tracks pressed
 * buttons so releases name only held ones and every event reports the held set. They also share
 * lastX_/lastY_, which keep drag steps near the previous point. Menu events carry the message-box
 * answer and dialog result that ApplyEvent queues in FakeServices before clicking, and Describe
 * turns each event into one readable line.
 */
#include "event_generator.h"

#include <sstream>

#include "soak_pictures.h"

namespace quorvel::soak {

namespace {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

constexpr int kClientWidth = 598;
constexpr int kClientHeight = 374;

// The codes the editor acts on, and Alt, which it must ignore.
const std::vector<int> kKeyCodes = {vk::kShift, vk::kControl, vk::kMenu, vk::kLeft,
                                    vk::kUp,    vk::kRight,   vk::kDown, 'A',
                                    'M',        'R',          'U'};
// Picture sides around the paste limit and the window's size.
const std::vector<int> kEdgeSides = {1, 2, 31, 32, 33, 319, 320, 321, 399, 400};

int ButtonSlot(MouseButton button) { return static_cast<int>(button); }

// Walks the menu tree depth first and keeps only items with no children; submenu headers
// themselves are never collected.
void CollectLeaves(const MenuItem& menu, std::vector<MenuItem*>& leaves) {
  for (MenuItem* child : menu.Items()) {
    if (child->Items().empty()) {
      leaves.push_back(child);
    } else {
      CollectLeaves(*child, leaves);
    }
  }
}

// Where the pointer can be aimed: every image area (hidden ones too, which
// aims at what lies under them) and label, the zoom view and the sheet twice.
std::vector<Rect> Targets(TForm1& form) {
  std::vector<Rect> rects;
  for (const Control* control : form.Controls) {
    if (const auto* image = dynamic_cast<const Image*>(control)) {
      rects.push_back({image->Left, image->Top, image->Width(), image->Height()});
    } else if (const auto* label = dynamic_cast<const Label*>(control)) {
      // A label's target is the size of its caption as measured at this call, so it follows the
      // caption's current text.
      const TextSize size = form.Svc.MeasureText(label->Caption);
      rects.push_back({label->Left, label->Top, size.Width, size.Height});
    }
  }
  // Adding the zoom view and the sheet a second time doubles their chance of being aimed at.
  for (const Image* image : {&form.Image1, &form.Image3}) {
    rects.push_back({image->Left, image->Top, image->Width(), image->Height()});
  }
  return rects;
}

int Span(SoakRandom& random, int start, int length) {
  // max guards a zero-width or zero-height area, where Below would get 0; the result is then the
  // start itself.
  return start + random.Below(std::max(length, 1));
}

// Just outside, on the first or last pixel, or just past one side of the span.
int EdgeOf(SoakRandom& random, int start, int length) {
  // For an area at left 272 with width 320, the four choices are 271, 272, 591 and 592.
  switch (random.Below(4)) {
    case 0:
      return start - 1;
    case 1:
      return start;
    case 2:
      return start + length - 1;
    default:
      return start + length;
  }
}

int FarAway(SoakRandom& random) {
  const int distance = random.Between(1000, 100000);
  return random.OneIn(2) ? -distance : distance;
}

std::string ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "Left";
    case MouseButton::Right:
      return "Right";
    case MouseButton::Middle:
      return "Middle";
    default:
      return "Other";
  }
}

std::string ShiftText(const ShiftState& s) {
  std::string text;
  if (s.Shift) text += " Shift";
  if (s.Ctrl) text += " Ctrl";
  if (s.Alt) text += " Alt";
  if (s.Left || s.Right || s.Middle) {
    text += " held=";
    if (s.Left) text += "L";
    if (s.Right) text += "R";
    if (s.Middle) text += "M";
  }
  if (s.Double) text += " double";
  return text;
}

}  // namespace

EventGenerator::EventGenerator(std::uint64_t seed, TForm1& form, const FileCorpus& files)
    : random_(seed), form_(form), files_(files) {
  CollectLeaves(form.Menu, leaves_);
  // The runs keep to the editor's own palette, whose colours the invariants
  // hold the sheet to; the palette menu has tests of its own.
  std::erase_if(leaves_, [&](const MenuItem* item) { return item->Parent() == &form.Palette1; });
}

SoakEvent EventGenerator::Next() {
  // Out of 1000: 33% moves, 13% presses, and 13% releases, which become moves when no button is
  // held. Then 14% key downs, 7% key ups, 8% menu clicks, 3% undo or redo, 7% a
  // default-constructed SoakEvent and the last 2% clipboard changes.
  const int r = random_.Below(1000);
  if (r < 330) return Move();
  if (r < 460) return Press();
  if (r < 590) return AnyHeld() ? Release() : Move();
  if (r < 730) return Key(EventKind::KeyDown);
  if (r < 800) return Key(EventKind::KeyUp);
  if (r < 880) return MenuClick();
  if (r < 910) return UndoOrRedo();
  if (r < 980) return SoakEvent{};
  return ClipboardEvent();
}

ShiftState EventGenerator::Modifiers() {
  ShiftState s;
  s.Shift = random_.OneIn(4);
  s.Ctrl = random_.OneIn(4);
  s.Alt = random_.OneIn(6);
  // Held buttons come from held_, so callers set or clear their own button before calling this.
  s.Left = held_[ButtonSlot(MouseButton::Left)];
  s.Right = held_[ButtonSlot(MouseButton::Right)];
  s.Middle = held_[ButtonSlot(MouseButton::Middle)];
  return s;
}

SoakEvent EventGenerator::Press() {
  // Left and right act, middle and the others must do nothing (but capture).
  static const std::vector<MouseButton> kWeighted = {
      MouseButton::Left,  MouseButton::Left,   MouseButton::Left,
      MouseButton::Left,  MouseButton::Right,  MouseButton::Right,
      MouseButton::Right, MouseButton::Middle, MouseButton::Other};
  std::vector<MouseButton> free;
  for (MouseButton b : kWeighted) {
    if (!held_[ButtonSlot(b)]) free.push_back(b);
  }
  // With all four buttons held there is nothing left to press, so a release is made instead; when
  // all are free, left is picked 4 times in 9.
  if (free.empty()) return Release();
  SoakEvent e;
  e.kind = EventKind::MouseDown;
  e.button = random_.Pick(free);
  held_[ButtonSlot(e.button)] = true;  // a press reports its own button as held
  e.shift = Modifiers();
  e.shift.Double = random_.OneIn(8);
  PickPoint(e);
  return e;
}

SoakEvent EventGenerator::Release() {
  std::vector<MouseButton> pressed;
  for (MouseButton b :
       {MouseButton::Left, MouseButton::Right, MouseButton::Middle, MouseButton::Other}) {
    if (held_[ButtonSlot(b)]) pressed.push_back(b);
  }
  SoakEvent e;
  e.kind = EventKind::MouseUp;
  // Needs at least one held button: Next checks AnyHeld first, and Press comes here only when
  // every button is held.
  e.button = random_.Pick(pressed);
  held_[ButtonSlot(e.button)] = false;  // a release reports the buttons still held
  e.shift = Modifiers();
  PickPoint(e);
  return e;
}

SoakEvent EventGenerator::Move() {
  SoakEvent e;
  e.kind = EventKind::MouseMove;
  e.shift = Modifiers();
  PickPoint(e);
  return e;
}

void EventGenerator::PickPoint(SoakEvent& e) {
  // Of 100: 55 land inside a target and 15 on or across its edge. 10 are a drag step and 8 fall
  // anywhere in the client area. 6 put each axis either up to 300 before the origin or inside, and
  // the last 6 put each axis far away two times in three.
  const int r = random_.Below(100);
  if (r < 70) {
    const std::vector<Rect> targets = Targets(form_);
    const Rect& t = random_.Pick(targets);
    e.x = Span(random_, t.left, t.width);
    e.y = Span(random_, t.top, t.height);
    if (r >= 55) {  // on or just across an edge
      // 0 moves only x to an edge, 1 only y, 2 both.
      const int which = random_.Below(3);
      if (which != 1) e.x = EdgeOf(random_, t.left, t.width);
      if (which != 0) e.y = EdgeOf(random_, t.top, t.height);
    }
  } else if (r < 80) {  // a drag step
    e.x = lastX_ + random_.Between(-12, 12);
    e.y = lastY_ + random_.Between(-12, 12);
  } else if (r < 88) {
    e.x = random_.Below(kClientWidth);
    e.y = random_.Below(kClientHeight);
  } else if (r < 94) {
    e.x = random_.OneIn(2) ? -random_.Between(1, 300) : random_.Below(kClientWidth);
    e.y = random_.OneIn(2) ? -random_.Between(1, 300) : random_.Below(kClientHeight);
  } else {
    e.x = random_.OneIn(3) ? random_.Below(kClientWidth) : FarAway(random_);
    e.y = random_.OneIn(3) ? random_.Below(kClientHeight) : FarAway(random_);
  }
  // Every picked point becomes the base of the next drag step, whatever its source.
  lastX_ = e.x;
  lastY_ = e.y;
}

SoakEvent EventGenerator::Key(EventKind kind) {
  SoakEvent e;
  e.kind = kind;
  // 70 in 100 pick from kKeyCodes and 27 any value below 256. The last 3 cast a raw random number,
  // which may come out negative or far out of range.
  const int r = random_.Below(100);
  if (r < 70) {
    e.key = random_.Pick(kKeyCodes);
  } else if (r < 97) {
    e.key = random_.Below(256);
  } else {
    e.key = static_cast<int>(random_.Next());
  }
  e.shift = Modifiers();
  return e;
}

SoakEvent EventGenerator::MenuClick() {
  SoakEvent e;
  e.kind = EventKind::Menu;
  e.item = random_.Pick(leaves_);
  if (e.item == &form_.New1) {
    // New asks a question: 4 in 10 answer Yes, 4 No, and 2 queue no answer.
    const int r = random_.Below(10);
    if (r < 4) e.answer = MessageResult::Yes;
    if (r >= 4 && r < 8) e.answer = MessageResult::No;
  }
  const bool reads = e.item == &form_.Open1 || e.item == &form_.Paste2;
  const bool writes = e.item == &form_.Save1 || e.item == &form_.Saveas1;
  if (reads || writes) {
    // Open, Paste, Save and Save as get a dialog result: 15 in 100 cancel, the rest a corpus path
    // chosen for reading or saving as the item needs.
    e.dialogCancels = random_.Below(100) < 15;
    if (!e.dialogCancels) {
      e.dialogPath = reads ? files_.PickReadPath(random_) : files_.PickSavePath(random_);
    }
  }
  return e;
}

// Undo twice as often as redo, so that runs of undos reach far back.
SoakEvent EventGenerator::UndoOrRedo() {
  SoakEvent e;
  e.kind = EventKind::Menu;
  e.item = random_.OneIn(3) ? &form_.Redo1 : &form_.Undo1;
  return e;
}

SoakEvent EventGenerator::ClipboardEvent() {
  SoakEvent e;
  e.kind = EventKind::Clipboard;
  ClipboardChange change;
  // 12 in 100 leave the change empty, a clipboard with no picture. Each side of the rest's picture
  // comes 2 in 10 from kEdgeSides, 5 from 1 to 40, 2 from 1 to 320 and 1 from 1 to 400.
  if (random_.Below(100) >= 12) {
    const auto side = [this] {
      const int r = random_.Below(10);
      if (r < 2) return random_.Pick(kEdgeSides);
      if (r < 7) return random_.Between(1, 40);
      if (r < 9) return random_.Between(1, 320);
      return random_.Between(1, 400);
    };
    const int width = side();
    const int height = side();
    // 6 in 10 pictures keep to palette colours, and one read in eight is set to fail.
    change.paletteOnly = random_.Below(10) < 6;
    change.picture = RandomPicture(random_, width, height, change.paletteOnly);
    change.fails = random_.OneIn(8);
  }
  e.clipboard = std::move(change);
  return e;
}

void ApplyEvent(TForm1& form, testing::FakeServices& services, const SoakEvent& event) {
  switch (event.kind) {
    case EventKind::MouseDown:
      form.MouseDown(event.button, event.shift, event.x, event.y);
      return;
    case EventKind::MouseUp:
      form.MouseUp(event.button, event.shift, event.x, event.y);
      return;
    case EventKind::MouseMove:
      form.MouseMove(event.shift, event.x, event.y);
      return;
    case EventKind::KeyDown:
      form.KeyDown(event.key, event.shift);
      return;
    case EventKind::KeyUp:
      form.KeyUp(event.key, event.shift);
      return;
    case EventKind::Menu:
      // Answers are queued before Click so that a message box or file dialog opened by the click
      // finds them; a cancel is queued as nullopt.
      if (event.answer) services.answers.push_back(*event.answer);
      if (event.dialogCancels) services.dialogAnswers.push_back(std::nullopt);
      if (event.dialogPath) services.dialogAnswers.push_back(*event.dialogPath);
      form.Click(*event.item);
      return;
    case EventKind::Tick:
      form.Tick(form.Timer1);
      return;
    case EventKind::Clipboard:
      // A clipboard event only sets what the fake services will report; it changes nothing in the
      // form itself.
      services.clipboard = event.clipboard->picture;
      services.clipboardFails = event.clipboard->fails;
      return;
  }
}

std::string KindName(const SoakEvent& e) {
  switch (e.kind) {
    case EventKind::MouseDown:
      return "MouseDown";
    case EventKind::MouseUp:
      return "MouseUp";
    case EventKind::MouseMove:
      return "MouseMove";
    case EventKind::KeyDown:
      return "KeyDown";
    case EventKind::KeyUp:
      return "KeyUp";
    case EventKind::Menu:
      return "Menu";
    case EventKind::Tick:
      return "Tick";
    case EventKind::Clipboard:
      return "Clipboard";
  }
  // Reached only for a kind outside the values listed above.
  return "?";
}

std::string Describe(const SoakEvent& e, const FileCorpus& files) {
  std::ostringstream out;
  switch (e.kind) {
    case EventKind::MouseDown:
    case EventKind::MouseUp:
      out << KindName(e) << " " << ButtonName(e.button) << " (" << e.x << ", " << e.y << ")"
          << ShiftText(e.shift);
      break;
    case EventKind::MouseMove:
      out << KindName(e) << " (" << e.x << ", " << e.y << ")" << ShiftText(e.shift);
      break;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      out << KindName(e) << " " << e.key << ShiftText(e.shift);
      break;
    case EventKind::Menu:
      out << KindName(e) << " " << e.item->Name;
      // Separators are leaves too, so clicks on them occur and are marked here.
      if (e.item->Caption == "-") out << " (separator)";
      if (e.answer) out << (*e.answer == MessageResult::Yes ? " answer=Yes" : " answer=No");
      if (e.dialogCancels) out << " dialog=cancel";
      if (e.dialogPath) out << " dialog=" << files.Short(*e.dialogPath);
      break;
    case EventKind::Tick:
      out << KindName(e);
      break;
    case EventKind::Clipboard:
      // An empty change prints as no picture; the failure flag is appended either way.
      if (!e.clipboard->picture) {
        out << "Clipboard: no picture";
      } else {
        out << "Clipboard: " << e.clipboard->picture->Width() << "x"
            << e.clipboard->picture->Height()
            << (e.clipboard->paletteOnly ? " palette colours" : " any colours");
      }
      if (e.clipboard->fails) out << ", reading fails";
      break;
  }
  return out.str();
}

}  // namespace quorvel::soak

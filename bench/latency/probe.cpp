/*
 * Times how long a program takes to turn a screen pixel a given colour, by sending input to an X
 * server with XTest and reading single pixels back with XGetImage. FindClientArea finds a
 * process's window by its _NET_WM_PID and size, Keys sets that window up, and WaitForColour waits
 * for its first drawing. Clicks and Drag then send input and poll the target pixel through Until.
 * Every request goes over the one display connection the Probe opens in its constructor and closes
 * in its destructor. Rest's jitter comes from the Probe's own fixed-seed generator, so the
 * sequence of rests repeats from run to run.
 */
#include "probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

namespace quorvel::latency {

namespace {

// One second: past this, Until stops polling and reports -1, and the trial is left out of the
// times.
constexpr double kTimeoutUs = 1e6;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The centre of a cell, where the pointer goes and the pixel is read.
int CentreX(const Grid& grid, int column) { return grid.left + column * grid.pitch + grid.pitch / 2; }
// At pitch 16 (scale 2) and top 50, row 2 is read at 50 + 32 + 8 = 90, the middle of the cell
// rather than an edge it shares with a neighbour.
int CentreY(const Grid& grid, int row) { return grid.top + row * grid.pitch + grid.pitch / 2; }

// Reads the window's _NET_WM_PID property. It gives -1 when the atom was never interned (True only
// looks it up), when the property is missing, or when it is not one 32-bit value.
long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return -1;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &left, &data) == Success &&
      data != nullptr) {
    // Xlib hands format-32 properties back as an array of long, whatever long's width, so the
    // value is read as a long.
    if (format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

}  // namespace

double NowUs() {
  return std::chrono::duration<double, std::micro>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Probe::Probe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  // The fake presses, moves and keys that every measurement sends all need XTEST.
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw std::runtime_error("the X server has no XTEST");
  }
}

Probe::~Probe() { XCloseDisplay(display_); }

// Only direct children of the root are searched: 200 passes 50 ms apart, about ten seconds.
bool Probe::FindClientArea(pid_t pid, int width, int clientHeight, int& left, int& top) {
  const Window root = DefaultRootWindow(display_);
  for (int attempt = 0; attempt < 200; ++attempt) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, children[i], &attributes)) continue;
        if (attributes.map_state != IsViewable || attributes.width != width ||
            attributes.height < clientHeight || WindowPid(display_, children[i]) != pid) {
          continue;
        }
        left = attributes.x;
        // For example, a window at y 300 with height 400 and clientHeight 374 gives a top of 326,
        // so the first 26 rows are skipped.
        top = attributes.y + attributes.height - clientHeight;
        found = true;
      }
      if (children != nullptr) XFree(children);
    }
    if (found) return true;
    SleepMs(50);
  }
  return false;
}

unsigned Probe::Pixel(int x, int y) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("XGetImage failed");
  // The mask keeps 24 bits of RGB, so results compare directly with colours such as 0xFFFFFF.
  const unsigned pixel = static_cast<unsigned>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

bool Probe::WaitForColour(const Grid& grid, int column, int row, unsigned colour) {
  const int x = CentreX(grid, column);
  const int y = CentreY(grid, row);
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (Pixel(x, y) == colour) {
      // A second read after 20 ms, so a pixel seen only briefly does not count as drawn.
      SleepMs(20);
      if (Pixel(x, y) == colour) return true;
    }
    SleepMs(50);
  }
  return false;
}

double Probe::Until(int x, int y, unsigned colour, double start) {
  for (;;) {
    // The poll is busy, with no sleep, so the time resolves to one XGetImage round trip. Elapsed
    // time is taken after the read, so a match is still counted even if it arrives late.
    const unsigned pixel = Pixel(x, y);
    const double elapsed = NowUs() - start;
    if (pixel == colour) return elapsed;
    if (elapsed > kTimeoutUs) return -1;
  }
}

void Probe::Rest(int restMs, int jitterMs) {
  // A random share on top, so that timers and the loops of the programs
  // measured are met at every phase.
  std::uniform_int_distribution<int> jitter(0, jitterMs);
  // The share is drawn uniformly from 0 to jitterMs inclusive.
  SleepMs(restMs + jitter(random_));
}

void Probe::Move(int x, int y) {
  // XTest events wait in Xlib's output buffer until a flush or a sync sends them.
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
}

// Button 1, the left button that both programs mark cells with.
void Probe::Button(bool down) { XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime); }

void Probe::Key(const std::string& name, bool down) {
  const KeySym symbol = XStringToKeysym(name.c_str());
  // An unknown name and a keysym with no keycode in the server's keymap both end at the error.
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
  if (code == 0) throw std::runtime_error("no key named " + name);
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
}

void Probe::Keys(const Grid& grid, const std::vector<std::string>& chords) {
  Move(CentreX(grid, 0), CentreY(grid, 0));
  XSync(display_, False);
  // Without a window manager nothing gives the window the focus, and Qt runs
  // a menu's shortcut only in the active window.
  Window root = None;
  Window under = None;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &under, &rootX, &rootY, &x, &y, &mask);
  if (under != None) XSetInputFocus(display_, under, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
  SleepMs(200);
  for (const std::string& chord : chords) {
    std::vector<std::string> held;
    std::string rest = chord;
    // The prefixes are checked in this order. "ctrl+shift+x" holds both keys, but "shift+ctrl+x"
    // holds only Shift and sends "ctrl+x" as a key name, which Key rejects.
    for (const auto& [prefix, key] : {std::pair{"ctrl+", "Control_L"}, std::pair{"shift+", "Shift_L"}}) {
      if (rest.rfind(prefix, 0) == 0) {
        held.emplace_back(key);
        rest.erase(0, std::string(prefix).size());
      }
    }
    for (const std::string& key : held) Key(key, true);
    Key(rest, true);
    Key(rest, false);
    // Modifiers are released in the reverse of the order they were pressed.
    for (auto key = held.rbegin(); key != held.rend(); ++key) Key(*key, false);
    XSync(display_, False);
    // The 200 ms gives the program time to act on one chord before the next arrives.
    SleepMs(200);
  }
}

// The clock starts before the request leaves: the X server may run the whole
// way to the pixel before the flush returns, on a busy machine.
std::vector<double> Probe::Clicks(const Grid& grid, const std::vector<std::pair<int, int>>& cells,
                                  unsigned colour, int restMs, int jitterMs) {
  std::vector<double> times;
  for (const auto& [column, row] : cells) {
    const int x = CentreX(grid, column);
    const int y = CentreY(grid, row);
    Move(x, y);
    XSync(display_, False);
    Rest(restMs, jitterMs);
    // A skipped cell adds no time, so a call can return fewer times than cells.
    if (Pixel(x, y) == colour) continue;  // drawn already: nothing to time
    Button(true);
    const double start = NowUs();
    // A flush rather than a sync, because a sync would wait for a round trip inside the timed
    // span.
    XFlush(display_);
    const double time = Until(x, y, colour, start);
    // The release comes only after the pixel changes or the wait times out, so the press alone is
    // what gets timed.
    Button(false);
    XSync(display_, False);
    if (time >= 0) times.push_back(time);
  }
  return times;
}

std::vector<double> Probe::Drag(const Grid& grid, const std::vector<std::pair<int, int>>& cells,
                                unsigned colour, int restMs, int jitterMs) {
  std::vector<double> times;
  if (cells.empty()) return times;
  Move(CentreX(grid, cells.front().first), CentreY(grid, cells.front().second));
  XSync(display_, False);
  Rest(restMs, 0);
  Button(true);
  XFlush(display_);
  // The press's own drawing is waited for but not recorded, so each timed move starts from a drawn
  // cell.
  Until(CentreX(grid, cells.front().first), CentreY(grid, cells.front().second), colour, NowUs());
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const int x = CentreX(grid, cells[i].first);
    const int y = CentreY(grid, cells[i].second);
    Rest(restMs, jitterMs);
    // A cell already coloured is skipped without moving there, so the next move starts from the
    // last cell reached.
    if (Pixel(x, y) == colour) continue;
    Move(x, y);
    const double start = NowUs();
    XFlush(display_);
    const double time = Until(x, y, colour, start);
    if (time >= 0) times.push_back(time);
  }
  Button(false);
  XSync(display_, False);
  return times;
}

}  // namespace quorvel::latency

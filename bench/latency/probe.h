#pragma once

#include <sys/types.h>

#include <random>
#include <string>
#include <vector>

// Xlib's names stay in probe.cpp.
struct _XDisplay;

namespace quorvel::latency {

// Where a subject's 32 x 32 grid of cells lies on the screen.
struct Grid {
  int left = 0;  // the top-left cell's top-left device pixel
  int top = 0;
  int pitch = 8;  // device pixels from a cell to the next
};

// Times, through the X server, the way from a button press or a pointer
// move sent with XTest to the pixel it changes, read back with XGetImage.
class Probe {
 public:
  explicit Probe(const std::string& display);
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe();

  // The top-level window of process `pid` once it is shown `width` wide, as
  // its client area's top-left on the screen: the client area is the
  // window's bottom `clientHeight` rows (a menu bar may lie above them).
  // False after ten seconds without.
  bool FindClientArea(pid_t pid, int width, int clientHeight, int& left, int& top);
  // Gives the window under the grid the focus, then presses and releases
  // each chord in turn: a key's X name ("Right",
  // "k"), after "ctrl+" or "shift+" for a modifier held with it.
  void Keys(const Grid& grid, const std::vector<std::string>& chords);
  // Waits until the cell's pixel reads `colour` twice in a row.
  bool WaitForColour(const Grid& grid, int column, int row, unsigned colour);

  // One click on each cell given (column, row): the pointer goes there and
  // rests, then the press; microseconds until the cell shows `colour`
  // (timeouts left out). `restMs` plus a random share of `jitterMs`.
  std::vector<double> Clicks(const Grid& grid, const std::vector<std::pair<int, int>>& cells,
                             unsigned colour, int restMs, int jitterMs);
  // A press on the first cell, then one move to each next cell with the
  // button held: microseconds from each move until its cell shows `colour`.
  std::vector<double> Drag(const Grid& grid, const std::vector<std::pair<int, int>>& cells,
                           unsigned colour, int restMs, int jitterMs);

 private:
  unsigned Pixel(int x, int y);
  // Polls the pixel until it shows `colour`: the microseconds since `start`, or -1.
  double Until(int x, int y, unsigned colour, double start);
  void Rest(int restMs, int jitterMs);
  void Move(int x, int y);
  void Button(bool down);
  void Key(const std::string& name, bool down);

  _XDisplay* display_;
  std::mt19937 random_{2024};
};

// Microseconds on the monotonic clock.
double NowUs();

}  // namespace quorvel::latency

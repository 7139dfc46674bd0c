// Click-to-pixel latency of the editor against the least a Qt widget needs,
// through a real X server: starts Xvfb, then, block by block, the editor and
// the floor program afresh, their windows side by side, and times clicks on
// fresh zoom cells and drag moves from cell to cell, the two programs taking
// turns trial by trial. `scripts/latency` builds and runs it.
//   quorvel_latency EDITOR FLOOR [--blocks N] [--trials N] [--scales 1,2]
//                   [--rest MS] [--jitter MS] [--cpu N|none]
//                   [--open PICTURE] [--keys CHORD,CHORD...]
// --open and --keys set the editor up before its blocks (the floor has
// nothing to set up): it opens PICTURE, then takes the keys, e.g.
// "ctrl+k,Right,Right" for onion skin on with the window 32 pixels right.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe.h"
#include "process.h"
#include "report.h"

namespace quorvel::latency {

namespace {

constexpr int kClientWidth = 598;
constexpr int kClientHeight = 374;
constexpr int kCells = 32;
constexpr unsigned kWhite = 0xFFFFFF;
// The most the editor may take, as a multiple of the floor's time.
constexpr double kTarget = 1.2;

struct Options {
  std::string editor;
  std::string floor;
  int blocks = 4;
  int trials = 50;
  std::vector<int> scales{1, 2};
  int restMs = 30;
  int jitterMs = 30;
  int cpu = -1;  // every process on this CPU; by default the last one
  std::string open;
  std::vector<std::string> keys;
};

Options Parse(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--blocks") {
      options.blocks = std::stoi(value());
    } else if (arg == "--trials") {
      options.trials = std::stoi(value());
    } else if (arg == "--rest") {
      options.restMs = std::stoi(value());
    } else if (arg == "--jitter") {
      options.jitterMs = std::stoi(value());
    } else if (arg == "--cpu") {
      const std::string cpu = value();
      options.cpu = cpu == "none" ? -2 : std::stoi(cpu);
    } else if (arg == "--open") {
      options.open = value();
    } else if (arg == "--keys") {
      std::istringstream list(value());
      for (std::string chord; std::getline(list, chord, ',');) options.keys.push_back(chord);
    } else if (arg == "--scales") {
      options.scales.clear();
      std::istringstream list(value());
      for (std::string scale; std::getline(list, scale, ',');) options.scales.push_back(std::stoi(scale));
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2 || options.trials < 1 || options.trials > 16 * kCells / 2) {
    throw std::runtime_error(
        "usage: quorvel_latency EDITOR FLOOR [--blocks N] [--trials N (1-256)] [--scales 1,2] "
        "[--rest MS] [--jitter MS] [--cpu N|none] [--open PICTURE] [--keys CHORD,...]");
  }
  options.editor = positional[0];
  options.floor = positional[1];
  if (options.cpu == -1) options.cpu = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)) - 1;
  if (options.cpu == -2) options.cpu = -1;
  return options;
}

// The clicks of a block go to fresh cells of the top half in random order;
// the drags snake through the rows below them, a few moves each; one row at
// the bottom warms the programs up.
std::vector<std::pair<int, int>> ClickCells(int count, std::mt19937& random) {
  std::vector<std::pair<int, int>> cells;
  for (int row = 0; row < kCells / 2; ++row) {
    for (int column = 0; column < kCells; ++column) cells.emplace_back(column, row);
  }
  std::shuffle(cells.begin(), cells.end(), random);
  cells.resize(static_cast<std::size_t>(count));
  return cells;
}

// `moves` drag moves in drags of at most kMovesPerDrag, each drag's cells
// starting with the one it presses.
constexpr int kMovesPerDrag = 10;
std::vector<std::vector<std::pair<int, int>>> DragCells(int moves) {
  std::vector<std::pair<int, int>> snake;
  for (int row = kCells / 2; row < kCells - 1; ++row) {
    for (int i = 0; i < kCells; ++i) snake.emplace_back(row % 2 == 0 ? i : kCells - 1 - i, row);
  }
  std::vector<std::vector<std::pair<int, int>>> drags;
  auto next = snake.begin();
  for (int left = moves; left > 0; left -= kMovesPerDrag) {
    const int cells = std::min(left, kMovesPerDrag) + 1;
    drags.emplace_back(next, next + cells);
    next += cells;
  }
  return drags;
}

std::vector<std::pair<int, int>> WarmUpCells() {
  std::vector<std::pair<int, int>> cells;
  for (int column = 0; column < 5; ++column) cells.emplace_back(column * 2, kCells - 1);
  return cells;
}

// One of the two programs of a block, shown and ready for clicks.
struct Subject {
  std::string name;
  Process process;
  Grid grid;
};

// Qt centres the editor's window on the screen; the floor's goes to the
// screen's left edge, level with the editor's zoom view. The screen is wide
// enough for the two side by side.
constexpr int kScreenWidth = 1900;

// `floorTop`: where the floor's window goes, in layout pixels.
Subject Start(const Options& options, const XServer& server, Probe& probe, const std::string& name,
              int scale, const std::string& state, int floorTop = 0) {
  const bool editor = name == "quorvel";
  std::vector<std::string> command{editor ? options.editor : options.floor};
  if (editor && !options.open.empty()) command.push_back(options.open);
  if (!editor) command.insert(command.end(), {"0", std::to_string(floorTop)});
  Subject subject{name,
                  Process(command,
                          {"DISPLAY=" + server.display, "QT_QPA_PLATFORM=xcb",
                           "QT_SCALE_FACTOR=" + std::to_string(scale), "WAYLAND_DISPLAY=",
                           "QT_SCREEN_SCALE_FACTORS=", "XDG_STATE_HOME=" + state},
                          options.cpu),
                  Grid{0, 0, 8 * scale}};
  Grid& grid = subject.grid;
  if (!probe.FindClientArea(subject.process.Pid(), kClientWidth * scale, kClientHeight * scale,
                            grid.left, grid.top)) {
    throw std::runtime_error(name + " showed no window");
  }
  grid.left += 8 * scale;
  grid.top += 8 * scale;
  if (editor && !options.keys.empty()) probe.Keys(grid, options.keys);
  // The zoom view starts black in both.
  if (!probe.WaitForColour(grid, 0, 0, 0)) throw std::runtime_error(name + " drew no cells");
  probe.Clicks(grid, WarmUpCells(), kWhite, options.restMs, options.jitterMs);
  return subject;
}

void Add(Results& results, int scale, const char* mode, const std::string& name,
         const std::vector<double>& times) {
  auto& all = results[Key{scale, mode, name}];
  all.insert(all.end(), times.begin(), times.end());
}

// One block: both programs started afresh and shown side by side, then the
// same trials taken in turns, click by click and drag by drag, each program
// first every other time, so that whatever the machine does meanwhile meets
// both alike.
void RunBlock(const Options& options, const XServer& server, Probe& probe, int scale,
              std::mt19937& random, Results& results) {
  const std::string state = "/tmp/quorvel-latency-state-" + std::to_string(getpid());
  std::vector<Subject> subjects;
  subjects.push_back(Start(options, server, probe, "quorvel", scale, state));
  const int editorTop = subjects.front().grid.top / scale - 8;
  subjects.push_back(Start(options, server, probe, "floor", scale, state + "-floor", editorTop));
  // A window over the other would take its clicks: better no figures than wrong ones.
  if (subjects.back().grid.left + kClientWidth * scale > subjects.front().grid.left - 8 * scale) {
    throw std::runtime_error("the floor's window lies over the editor's");
  }
  const auto inTurn = [&](std::size_t trial, const auto& take) {
    for (std::size_t turn = 0; turn < subjects.size(); ++turn) {
      take(subjects[(trial + turn) % subjects.size()]);
    }
  };
  const auto clicks = ClickCells(options.trials, random);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    inTurn(i, [&](Subject& subject) {
      Add(results, scale, "click", subject.name,
          probe.Clicks(subject.grid, {clicks[i]}, kWhite, options.restMs, options.jitterMs));
    });
  }
  const auto drags = DragCells(options.trials);
  for (std::size_t i = 0; i < drags.size(); ++i) {
    inTurn(i, [&](Subject& subject) {
      Add(results, scale, "drag", subject.name,
          probe.Drag(subject.grid, drags[i], kWhite, options.restMs, options.jitterMs));
    });
  }
  for (Subject& subject : subjects) subject.process.Stop();
  std::system(("rm -rf " + state + " " + state + "-floor").c_str());
}

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one;
  std::string five;
  file >> one >> five;
  return one + " " + five;
}

int Run(const Options& options) {
  std::cout << "load average at the start: " << LoadAverage() << std::endl;
  const int largest = *std::max_element(options.scales.begin(), options.scales.end());
  XServer server = StartXvfb(kScreenWidth * largest, std::max(1024, 420 * largest), options.cpu);
  Probe probe(server.display);
  PinToCpu(options.cpu);
  std::mt19937 random(7);
  Results results;
  for (const int scale : options.scales) {
    for (int block = 0; block < options.blocks; ++block) {
      std::cout << "scale " << scale << " block " << block + 1 << '/' << options.blocks
                << std::endl;
      RunBlock(options, server, probe, scale, random, results);
    }
  }
  std::cout << "load average at the end: " << LoadAverage() << "\n\n";
  const bool met = PrintReport(std::cout, results, kTarget);
  std::cout << (met ? "Every target is met." : "Some targets are missed.") << std::endl;
  return 0;
}

}  // namespace

}  // namespace quorvel::latency

int main(int argc, char** argv) {
  try {
    return quorvel::latency::Run(quorvel::latency::Parse(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "quorvel_latency: " << e.what() << '\n';
    return 1;
  }
}

#pragma once

// The program's command line, read before any window system is touched so
// that --help and --version work without a display.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// What the command line asks for. A refused line carries its one-line reason.
struct CommandLine {
  enum class Action { Start, ShowHelp, ShowVersion, Refuse, Export, ListRecoverable };
  Action action = Action::Start;
  std::optional<std::string> file;        // opened at start-up exactly as Open does
  std::optional<std::string> screenshot;  // write the window here and exit
  std::optional<int> scale;               // whole-number window scale, 1..4
  // Export without a window: FILE's sheet, or the 32 x 32 frames at these
  // top-left corners, to this file, enlarged `zoom` times.
  std::optional<std::string> exportTo;
  std::optional<int> zoom;  // 1..16
  bool transparentBlack = false;
  struct Corner {
    int x = 0;
    int y = 0;
    bool operator==(const Corner&) const = default;
  };
  std::vector<Corner> frames;  // at most kMostExportFrames
  bool indexed = false;  // export 8-bit indexes into the palette
  // The palette to start with, or with --indexed the one to export in.
  std::optional<std::string> palette;
  // Sprite-sheet data written with the export: JSON with its frames as an
  // array or keyed by name ("array" or "hash"; hash when not given), a Tiled
  // tileset, and the side of the sheet's tiles (8, 16 or 32).
  std::optional<std::string> dataTo;
  std::optional<std::string> dataFormat;
  std::optional<std::string> tilesetTo;
  std::optional<int> tile;
  // How long each of those frames shows, in milliseconds; none for the default.
  std::vector<int> durations;
  bool journal = true;                    // keep unsaved work in a journal
  bool recover = false;                   // restore the newest unsaved work left, at the start
  std::string error;
};

// The strip holds nine frames; the command line exports as many.
inline constexpr int kMostExportFrames = 9;
// The side of the sheet's tiles in exported data when --tile is not given:
// the edit size the editor starts with.
inline constexpr int kDefaultExportTile = 16;

// Exit status of a refused command line.
inline constexpr int kUsageExitStatus = 2;
// Exit status of an editor that found no display to show its window on.
inline constexpr int kNoDisplayExitStatus = 1;

// Where the window goes: the display the environment names (or the platform
// it asks Qt for), Qt's offscreen platform for a screenshot run that has no
// display, or nowhere at all.
enum class WindowSystem { Display, Offscreen, Missing };

// `variable` reads the environment: nullptr for a variable that is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;
WindowSystem ChooseWindowSystem(const CommandLine& line, const EnvironmentLookup& variable);

// The one line said when there is no display; returns the exit status.
int ReportNoDisplay(std::ostream& err);

// `arguments` excludes the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help prints.
std::string_view HelpText();

}  // namespace quorvel

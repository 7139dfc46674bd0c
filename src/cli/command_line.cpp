/*
 * Turns the program's arguments into a CommandLine. Parser walks the arguments once: it takes
 * words that are not options as FILE and hands each option to a taker that reads its value, checks
 * it and refuses repeats. CheckExport and CheckRecovery then refuse combinations that cannot go
 * together. Only the first refusal is kept as line_.error, and any error makes the action Refuse.
 * The other functions serve the caller: the help text, the choice among a display, offscreen
 * drawing or none from environment variables, and the no-display message with its exit status.
 */
#include "cli/command_line.h"

#include <charconv>
#include <climits>
#include <ostream>
#include <string_view>

#include "core/frame_durations.h"

namespace quorvel {

namespace {

// The ranges this text states for --scale, --zoom and --tile match kMinScale to kMaxScale,
// kMinZoom to kMaxZoom and the sizes TakeTile accepts, so a change to one needs the other.
constexpr std::string_view kHelpText =
    "Usage: quorvel [OPTION]... [FILE]\n"
    "A dot-art editor for small sprites and tiles. Opens FILE, a picture, if given.\n"
    "\n"
    "  --screenshot OUT  write the window to OUT as a PNG picture and exit\n"
    "  --scale N         draw the window N times enlarged (N = 1 to 4)\n"
    "  --palette PAL     start with the palette file PAL instead of the editor's own\n"
    "                    128 colours (see Palettes below)\n"
    "  --no-journal      keep no journal of unsaved work\n"
    "  --recover         open the newest unsaved work an editor left when it ended\n"
    "  --list-recoverable  list the unsaved work editors left, one line each (when it\n"
    "                    last changed, its steps, its name), and exit\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Export, without a window:\n"
    "  --export OUT      write FILE's sheet to OUT and exit; OUT's name gives the\n"
    "                    format: .png, .gif, .webp or .bmp\n"
    "  --zoom N          make every pixel an N x N square (N = 1 to 16)\n"
    "  --transparent-black  write black pixels fully transparent (not in .bmp)\n"
    "  --frames X,Y ...  write the 32 x 32 frames whose top-left corners on the\n"
    "                    sheet are X,Y (1 to 9 of them, in order) instead: to .gif\n"
    "                    or .webp as an animation that loops forever, 128 ms a frame\n"
    "                    (13 hundredths of a second in a GIF, which counts no finer),\n"
    "                    to .png or .bmp side by side in one picture\n"
    "  --durations MS,MS,...  with --frames: how long each frame shows, in\n"
    "                    milliseconds (20 to 10000), one for every frame; a GIF\n"
    "                    takes the nearest hundredth of a second\n"
    "  --indexed         write .png or .bmp as an 8-bit picture whose colour table is\n"
    "                    the palette in index order, each pixel its index; the\n"
    "                    palette is --palette's, or the editor's own without it; a\n"
    "                    sheet with colours outside it is refused and nothing written\n"
    "  --data OUT.json   also write sprite-sheet data for game frameworks: where each\n"
    "                    frame (with --frames) or tile of the sheet lies in OUT and\n"
    "                    how long it shows, in the common JSON layout\n"
    "  --data-format F   the JSON's frames as an array or keyed by name (F = array\n"
    "                    or hash; default hash)\n"
    "  --tileset OUT.tsx also write a Tiled tileset of OUT; with --frames its first\n"
    "                    tile plays the frames\n"
    "  --tile N          the sheet's tiles for --data and --tileset are N x N pixels\n"
    "                    (N = 8, 16 or 32; default 16)\n"
    "  OUT and its data are written together or not at all. The data needs a\n"
    "  picture of frames side by side: with --frames, OUT ends in .png or .bmp.\n"
    "\n"
    "The window opens on the display that DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)\n"
    "names; --screenshot and --export need no display.\n"
    "\n"
    "Palettes: GIMP .gpl, JASC .pal, .hex (one RRGGBB a line), Paint.NET .txt, or a\n"
    "BMP or PNG picture (an indexed one's colour table, any other's colours in\n"
    "reading order). Index 0 is always black: a palette whose first colour is black\n"
    "puts it there and the rest from index 1; any other palette starts at index 1.\n"
    "At most 127 colours besides black fit.\n"
    "\n"
    "Exit status: 0 on success, 1 if --screenshot or --export cannot open FILE or\n"
    "PAL or write OUT, if --indexed meets colours outside the palette, or if no\n"
    "display is found, 2 if the command line is refused (with --export also: a\n"
    "frame not inside the sheet, an OUT whose format cannot hold it (more than 256\n"
    "colours in a GIF, say), an OUT that is FILE itself, or data that cannot go\n"
    "with OUT).\n"
    "\n"
    "Unsaved work, with its undo history and palette, is kept in a journal under\n"
    "$XDG_STATE_HOME/quorvel (~/.local/state/quorvel when unset) while the editor\n"
    "runs. Work left when the editor ends without saving, by Quit, a crash or a\n"
    "power cut, is kept for 14 days after its last change: press Ctrl+Z after the\n"
    "next start to bring the newest back, or use File > Recover unsaved work... (or\n"
    "--recover) to restore or discard any of it. When the journal cannot be written\n"
    "(a full disk, say), the editor says so, and Quit and New ask before unsaved\n"
    "work is thrown away.\n";

constexpr int kMinScale = 1;
constexpr int kMaxScale = 4;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 16;

// from_chars must consume the whole text, so '12x', ' 12', '+3' and '' are refused, as is a number
// beyond int; with a range of 1 to 4, '5' parses but gives nothing.
std::optional<int> ParseWhole(std::string_view text, int least, int most) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < least || value > most) return std::nullopt;
  return value;
}

// "X,Y" with whole numbers of at least 0.
std::optional<CommandLine::Corner> ParseCorner(std::string_view text) {
  // Only the first comma splits, so '1,2,3' fails because '2,3' is not whole, and a negative value
  // fails the minimum of 0.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> x = ParseWhole(text.substr(0, comma), 0, INT_MAX);
  const std::optional<int> y = ParseWhole(text.substr(comma + 1), 0, INT_MAX);
  if (!x || !y) return std::nullopt;
  return CommandLine::Corner{*x, *y};
}

// "1 frame", "2 frames".
std::string Count(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// next_ is the index of the next unread argument, shared by Run and by the takers that consume
// values, so an argument read as a value is never seen again as FILE or as an option.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : args_(arguments) {}

  CommandLine Run() {
    bool optionsEnded = false;
    // The loop stops at the first refusal, so later arguments are never examined; the cross checks
    // still run, but they cannot replace that error.
    for (next_ = 0; next_ < args_.size() && line_.error.empty();) {
      const std::string& arg = args_[next_++];
      // A lone '-' and an empty argument are file names, as is every argument after '--'.
      if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
        TakeFile(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else {
        TakeOption(arg);
      }
    }
    CheckExport();
    CheckRecovery();
    // An error overrides any action chosen earlier: '-h --bogus' gives Refuse, not ShowHelp.
    if (!line_.error.empty()) line_.action = CommandLine::Action::Refuse;
    return line_;
  }

 private:
  void TakeFile(const std::string& arg) {
    if (line_.file) {
      // A second FILE is refused rather than replacing the first.
      Refuse("only one FILE can be opened, got '" + *line_.file + "' and '" + arg + "'");
      return;
    }
    line_.file = arg;
  }

  void TakeOption(const std::string& arg) {
    // Only the first '=' splits, so '--export=a=b.png' writes to 'a=b.png', while '--help=' gives
    // an empty inline value, which NoValue still refuses.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> inlineValue;
    if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);

    if (name == "-h" || name == "--help") {
      if (NoValue(name, inlineValue)) Ask(CommandLine::Action::ShowHelp);
    } else if (name == "-v" || name == "--version") {
      if (NoValue(name, inlineValue)) Ask(CommandLine::Action::ShowVersion);
    } else if (name == "--screenshot") {
      TakeFileName(name, inlineValue, line_.screenshot);
    } else if (name == "--no-journal") {
      if (NoValue(name, inlineValue)) line_.journal = false;
    } else if (name == "--recover") {
      if (NoValue(name, inlineValue)) line_.recover = true;
    } else if (name == "--list-recoverable") {
      if (NoValue(name, inlineValue)) Ask(CommandLine::Action::ListRecoverable);
    } else if (name == "--scale") {
      TakeWhole(name, inlineValue, kMinScale, kMaxScale, line_.scale);
    } else if (name == "--export") {
      TakeFileName(name, inlineValue, line_.exportTo);
    } else if (name == "--zoom") {
      TakeWhole(name, inlineValue, kMinZoom, kMaxZoom, line_.zoom);
    } else if (name == "--transparent-black") {
      if (NoValue(name, inlineValue)) line_.transparentBlack = true;
    } else if (name == "--indexed") {
      if (NoValue(name, inlineValue)) line_.indexed = true;
    } else if (name == "--palette") {
      TakeFileName(name, inlineValue, line_.palette);
    } else if (name == "--frames") {
      TakeFrames(name, inlineValue);
    } else if (name == "--data") {
      TakeFileName(name, inlineValue, line_.dataTo);
    } else if (name == "--data-format") {
      TakeDataFormat(name, inlineValue);
    } else if (name == "--tileset") {
      TakeFileName(name, inlineValue, line_.tilesetTo);
    } else if (name == "--tile") {
      TakeTile(name, inlineValue);
    } else if (name == "--durations") {
      TakeDurations(name, inlineValue);
    } else {
      // The whole argument, with any '=value', is quoted in the message.
      Refuse("unknown option '" + arg + "'");
    }
  }

  void TakeFileName(const std::string& name, const std::optional<std::string>& inlineValue,
                    std::optional<std::string>& into) {
    const std::optional<std::string> value = Value(name, inlineValue);
    // Value consumes the next argument even when Once then refuses a repeat; an empty name, as
    // from '--export=', is refused too.
    if (!value || !Once(name, into.has_value())) return;
    if (value->empty()) {
      Refuse(name + " needs a file name");
      return;
    }
    into = *value;
  }

  void TakeWhole(const std::string& name, const std::optional<std::string>& inlineValue, int least,
                 int most, std::optional<int>& into) {
    const std::optional<std::string> value = Value(name, inlineValue);
    if (!value || !Once(name, into.has_value())) return;
    // A number out of range leaves `into` empty, but the refusal ends the parse, so the empty
    // value is never taken as an option not given.
    into = ParseWhole(*value, least, most);
    if (!into) {
      Refuse(name + " takes a whole number from " + std::to_string(least) + " to " +
             std::to_string(most) + ", not '" + *value + "'");
    }
  }

  void TakeDataFormat(const std::string& name, const std::optional<std::string>& inlineValue) {
    const std::optional<std::string> value = Value(name, inlineValue);
    if (!value || !Once(name, line_.dataFormat.has_value())) return;
    if (*value != "array" && *value != "hash") {
      Refuse(name + " takes array or hash, not '" + *value + "'");
      return;
    }
    line_.dataFormat = *value;
  }

  void TakeTile(const std::string& name, const std::optional<std::string>& inlineValue) {
    const std::optional<std::string> value = Value(name, inlineValue);
    if (!value || !Once(name, line_.tile.has_value())) return;
    // The text is parsed with no range first, so one message quotes it both for a non-number and
    // for a wrong size; '24' parses but is refused.
    const std::optional<int> side = ParseWhole(*value, 0, INT_MAX);
    if (!side || (*side != 8 && *side != 16 && *side != 32)) {
      Refuse(name + " takes 8, 16 or 32, not '" + *value + "'");
      return;
    }
    line_.tile = side;
  }

  // One corner after the option, and every argument after it that is one too.
  void TakeFrames(const std::string& name, const std::optional<std::string>& inlineValue) {
    // --frames has no Once check, so giving it again adds more corners, up to kMostExportFrames in
    // all.
    const std::optional<std::string> value = Value(name, inlineValue);
    if (!value) return;
    // After the first corner, the following arguments are taken while they parse as corners:
    // '--frames 0,0 32,0 pic.png' takes two corners and leaves pic.png as FILE.
    TakeCorner(name, *value);
    while (next_ < args_.size() && ParseCorner(args_[next_])) TakeCorner(name, args_[next_++]);
  }

  void TakeCorner(const std::string& name, const std::string& text) {
    const std::optional<CommandLine::Corner> corner = ParseCorner(text);
    if (!corner) {
      Refuse(name + " takes top-left corners X,Y such as 0,32, not '" + text + "'");
    } else if (line_.frames.size() == kMostExportFrames) {
      Refuse(name + " takes at most " + std::to_string(kMostExportFrames) + " frames");
    } else {
      line_.frames.push_back(*corner);
    }
  }

  // "MS,MS,...": one whole number of milliseconds for each frame.
  void TakeDurations(const std::string& name, const std::optional<std::string>& inlineValue) {
    const std::optional<std::string> value = Value(name, inlineValue);
    // The flag, not durations.empty(), marks the option as given, so CheckExport and
    // CheckDurations see it even when no number was stored.
    if (!value || !Once(name, durationsGiven_)) return;
    durationsGiven_ = true;
    std::string_view rest = *value;
    for (;;) {
      const std::size_t comma = rest.find(',');
      // substr(0, npos) takes the whole rest for the last number, and an empty piece, as in '128,'
      // or ',128', fails to parse; '128,256' stores 128 and then 256.
      const std::optional<int> duration =
          ParseWhole(rest.substr(0, comma), kMinFrameDuration, kMaxFrameDuration);
      if (!duration) {
        Refuse(name + " takes milliseconds from " + std::to_string(kMinFrameDuration) + " to " +
               std::to_string(kMaxFrameDuration) + " separated by commas, such as 128,256, not '" +
               *value + "'");
        return;
      }
      line_.durations.push_back(*duration);
      if (comma == std::string_view::npos) return;
      rest.remove_prefix(comma + 1);
    }
  }

  // The export's own options need it; it needs FILE, and shows no window.
  void CheckExport() {
    // Without --export, the first export-only option found, in this order, is named in the
    // refusal.
    if (!line_.exportTo) {
      const char* stray = line_.zoom               ? "--zoom"
                          : line_.transparentBlack ? "--transparent-black"
                          : !line_.frames.empty()  ? "--frames"
                          : line_.indexed          ? "--indexed"
                          : line_.dataTo           ? "--data"
                          : line_.dataFormat       ? "--data-format"
                          : line_.tilesetTo        ? "--tileset"
                          : line_.tile             ? "--tile"
                          : durationsGiven_        ? "--durations"
                                                   : nullptr;
      if (stray != nullptr) Refuse(std::string(stray) + " goes only with --export");
      return;
    }
    // The data and duration checks run before the others, so theirs is the refusal reported when
    // several apply.
    CheckData();
    CheckDurations();
    if (line_.screenshot) Refuse("--screenshot does not go with --export");
    if (line_.scale) Refuse("--scale does not go with --export, which shows no window");
    if (!line_.file) Refuse("--export needs a FILE to read the sheet from");
    // --palette without --export still goes to the window; with --export it only shapes indexed
    // output, so it needs --indexed there.
    if (line_.palette && !line_.indexed) {
      Refuse("--palette goes with --indexed when exporting: only indexed colours use it");
    }
    // Only a plain start becomes an export; a request for help, the version or the listing keeps
    // its action.
    if (line_.action == CommandLine::Action::Start) line_.action = CommandLine::Action::Export;
  }

  // The data's own options need the data they shape.
  void CheckData() {
    if (line_.dataFormat && !line_.dataTo) Refuse("--data-format goes only with --data");
    if (line_.tile && !line_.dataTo && !line_.tilesetTo) {
      Refuse("--tile goes only with --data or --tileset");
    }
    // --tile cuts the sheet into tiles and --frames picks frames; the data can follow only one of
    // them.
    if (line_.tile && !line_.frames.empty()) {
      Refuse("--tile cuts the sheet into tiles and does not go with --frames");
    }
  }

  void CheckDurations() {
    if (!durationsGiven_) return;
    if (line_.frames.empty()) {
      Refuse("--durations goes only with --frames");
    } else if (line_.durations.size() != line_.frames.size()) {
      // Three frames with '--durations 100,200' are refused with '2 times for 3 frames'.
      Refuse("--durations gives " + Count(line_.durations.size(), "time") + " for " +
             Count(line_.frames.size(), "frame") + ": give one for each frame");
    }
  }

  // --recover needs the journal and a window; the list is all there is.
  void CheckRecovery() {
    if (line_.recover) {
      // Every condition is checked, but only the first refusal is kept as the message.
      if (!line_.journal) Refuse("--recover needs the journal, which --no-journal turns off");
      if (line_.screenshot) Refuse("--recover does not go with --screenshot");
      if (line_.exportTo) Refuse("--recover does not go with --export");
    }
    if (line_.action == CommandLine::Action::ListRecoverable && (line_.file || line_.recover)) {
      Refuse("--list-recoverable takes no FILE and no --recover");
    }
  }

  // The option's value, from "--name=value" or the next argument.
  std::optional<std::string> Value(const std::string& name,
                                   const std::optional<std::string>& inlineValue) {
    // An inline value comes first; otherwise the next argument is taken whatever it looks like, so
    // '--export --zoom' exports to a file named '--zoom'.
    if (inlineValue) return inlineValue;
    if (next_ < args_.size()) return args_[next_++];
    Refuse(name + " needs a value");
    return std::nullopt;
  }

  bool NoValue(const std::string& name, const std::optional<std::string>& inlineValue) {
    if (inlineValue) Refuse(name + " takes no value");
    return !inlineValue;
  }

  bool Once(const std::string& name, bool alreadyGiven) {
    // The value has already been consumed, so a refused repeat cannot leave its value to be read
    // as FILE.
    if (alreadyGiven) Refuse(name + " is given twice");
    return !alreadyGiven;
  }

  // Help outranks version, whatever their order.
  void Ask(CommandLine::Action action) {
    // Once help is asked for, no other request replaces it; otherwise the later request wins, so
    // '--list-recoverable -v' shows the version.
    if (line_.action != CommandLine::Action::ShowHelp) line_.action = action;
  }

  void Refuse(const std::string& reason) {
    // Only the first reason is kept, so the message names the earliest problem found.
    if (line_.error.empty()) line_.error = reason;
  }

  // args_ refers to the caller's vector, which must outlive the Parser; ParseCommandLine uses the
  // Parser only within one call.
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  bool durationsGiven_ = false;
  CommandLine line_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).Run();
}

std::string_view HelpText() { return kHelpText; }

WindowSystem ChooseWindowSystem(const CommandLine& line, const EnvironmentLookup& variable) {
  // A variable counts only when it is set and not empty.
  const auto given = [&](const char* name) {
    const char* value = variable(name);
    return value != nullptr && *value != '\0';
  };
  // Any one of the three variables chooses the display, even for --screenshot; only when all three
  // are missing does --screenshot draw offscreen, and anything else finds no display.
  if (given("QT_QPA_PLATFORM") || given("DISPLAY") || given("WAYLAND_DISPLAY")) {
    return WindowSystem::Display;
  }
  return line.screenshot ? WindowSystem::Offscreen : WindowSystem::Missing;
}

int ReportNoDisplay(std::ostream& err) {
  err << "quorvel: no display found: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to name one,"
         " or use --screenshot OUT\n";
  return kNoDisplayExitStatus;
}

}  // namespace quorvel

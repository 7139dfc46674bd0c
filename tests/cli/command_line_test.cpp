/*
 * Tests how the program's arguments are read and what is answered before any window opens.
 * ParseCommandLine turns an argument list into a CommandLine that holds an action, the options
 * given and an error. AnswerWithoutWindow then prints help, the version or a refusal and returns
 * an exit status, or returns nothing when the window must start. ChooseWindowSystem reads the
 * environment through a lookup function the test supplies, and ReportNoDisplay writes the line
 * shown when no display is found. Each table case lists every field it expects, so a parsing
 * change shows exactly which argument list moved.
 */
#include "cli/command_line.h"
#include "cli/without_window.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace quorvel::testing {
namespace {

using Action = CommandLine::Action;

// Expected reading of one argument list; an empty optional means the option was not given.
struct LineCase {
  std::vector<std::string> args;
  Action action;
  std::optional<std::string> file;
  std::optional<std::string> screenshot;
  std::optional<int> scale;
};

TEST(CommandLineTest, ReadsWhatEachLineAsksFor) {
  // '--' ends the options, so a following '--scale' is the file, and a lone '-' is a file too.
  // Help wins over version in either order, and a FILE given alongside help is still kept. A value
  // can be the next argument or come after '=', and a screenshot name starting with '-' is still
  // taken as the value.
  const std::vector<LineCase> cases = {
      {{}, Action::Start, {}, {}, {}},
      {{"pic.bmp"}, Action::Start, "pic.bmp", {}, {}},
      {{"-"}, Action::Start, "-", {}, {}},
      {{"--", "--scale"}, Action::Start, "--scale", {}, {}},
      {{"--help"}, Action::ShowHelp, {}, {}, {}},
      {{"-h", "pic.bmp"}, Action::ShowHelp, "pic.bmp", {}, {}},
      {{"--version"}, Action::ShowVersion, {}, {}, {}},
      {{"-v"}, Action::ShowVersion, {}, {}, {}},
      {{"--version", "--help"}, Action::ShowHelp, {}, {}, {}},
      {{"--screenshot", "out.png"}, Action::Start, {}, "out.png", {}},
      {{"--screenshot", "out.png", "pic.bmp"}, Action::Start, "pic.bmp", "out.png", {}},
      {{"pic.bmp", "--screenshot=out.png"}, Action::Start, "pic.bmp", "out.png", {}},
      {{"--screenshot", "-weird.png"}, Action::Start, {}, "-weird.png", {}},
      {{"--scale", "1"}, Action::Start, {}, {}, 1},
      {{"--scale=4", "pic.bmp"}, Action::Start, "pic.bmp", {}, 4},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.screenshot, c.screenshot);
    EXPECT_EQ(line.scale, c.scale);
    // Every case here is accepted, so the error must stay empty.
    EXPECT_EQ(line.error, "");
  }
}

// durations defaults to empty, so cases without --durations can leave it out of their
// initialisers.
struct ExportCase {
  std::vector<std::string> args;
  Action action;
  std::optional<int> zoom;
  bool transparentBlack;
  std::vector<CommandLine::Corner> frames;
  std::vector<int> durations = {};
};

TEST(CommandLineTest, ReadsAnExport) {
  // --frames takes each following X,Y argument and stops at the first that is not a corner, which
  // then becomes the sheet FILE. Repeating --frames adds corners in order, and '--' ends the list.
  // --help anywhere overrides --export.
  const std::vector<ExportCase> cases = {
      {{"--export", "a.gif", "s.bmp"}, Action::Export, {}, false, {}},
      {{"--export=a.gif", "--zoom=16", "--transparent-black", "s.bmp"},
       Action::Export, 16, true, {}},
      {{"--export", "a.gif", "--frames", "0,0", "32,8", "s.bmp"}, Action::Export, {}, false,
       {{0, 0}, {32, 8}}},
      {{"--frames=1,2", "--frames", "3,4", "--export", "a.webp", "--", "5,6"}, Action::Export, {},
       false, {{1, 2}, {3, 4}}},
      {{"--export", "a.gif", "--help", "s.bmp"}, Action::ShowHelp, {}, false, {}},
      {{"--export", "a.gif", "--frames", "0,0", "32,0", "--durations", "20,10000", "s.bmp"},
       Action::Export, {}, false, {{0, 0}, {32, 0}}, {20, 10000}},
      {{"--durations=128", "--export", "a.webp", "--frames=0,0", "s.bmp"}, Action::Export, {},
       false, {{0, 0}}, {128}},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.zoom, c.zoom);
    EXPECT_EQ(line.transparentBlack, c.transparentBlack);
    EXPECT_EQ(line.frames, c.frames);
    EXPECT_EQ(line.durations, c.durations);
  }
  // After '--', "5,6" is read as the sheet file, not as a frame.
  EXPECT_EQ(ParseCommandLine({"--export", "a.gif", "--", "5,6"}).file, "5,6");
}

// Each data option alone and all together, as the export's line gives them.
TEST(CommandLineTest, ReadsTheSpriteSheetData) {
  // Each field holds the expected value of one option, read back from dataTo, dataFormat,
  // tilesetTo and tile.
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> data;
    std::optional<std::string> format;
    std::optional<std::string> tileset;
    std::optional<int> tile;
  } cases[] = {
      {{"--export", "a.png", "--data", "a.json", "s.bmp"}, "a.json", {}, {}, {}},
      {{"--export", "a.png", "--tileset=a.tsx", "s.bmp"}, {}, {}, "a.tsx", {}},
      {{"--export", "a.png", "--data", "a.json", "--data-format", "array", "s.bmp"},
       "a.json", "array", {}, {}},
      {{"--export", "a.png", "--tileset", "a.tsx", "--tile", "8", "s.bmp"}, {}, {}, "a.tsx", 8},
      {{"--tile=32", "--data-format=hash", "--data", "d/a.json", "--tileset", "a.tsx", "--export",
        "a.png", "s.bmp"},
       "d/a.json", "hash", "a.tsx", 32},
      {{"--export", "a.png", "--frames", "0,0", "--data", "a.json", "--tileset", "a.tsx", "s.bmp"},
       "a.json", {}, "a.tsx", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.action, Action::Export);
    EXPECT_EQ(line.dataTo, c.data);
    EXPECT_EQ(line.dataFormat, c.format);
    EXPECT_EQ(line.tilesetTo, c.tileset);
    EXPECT_EQ(line.tile, c.tile);
  }
}

TEST(CommandLineTest, RefusesWithTheFirstReason) {
  // Each message is compared exactly, so any change of wording fails here. The ranges checked are
  // scale 1 to 4, zoom 1 to 16, tile 8, 16 or 32, at most 9 frames, and durations of 20 to 10000
  // ms with one per frame. An unknown option is refused even after --help, and an empty --scale=
  // gets the range message while an empty --screenshot= gets a file-name message. An over-long
  // number is quoted back as typed.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x", "pic.bmp"}, "unknown option '-x'"},
      {{"a.bmp", "b.bmp"}, "only one FILE can be opened, got 'a.bmp' and 'b.bmp'"},
      {{"a.bmp", "--", "b.bmp"}, "only one FILE can be opened, got 'a.bmp' and 'b.bmp'"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot="}, "--screenshot needs a file name"},
      {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "--scale takes a whole number from 1 to 4, not '0'"},
      {{"--scale", "5"}, "--scale takes a whole number from 1 to 4, not '5'"},
      {{"--scale", "-1"}, "--scale takes a whole number from 1 to 4, not '-1'"},
      {{"--scale", "2.5"}, "--scale takes a whole number from 1 to 4, not '2.5'"},
      {{"--scale", "2x"}, "--scale takes a whole number from 1 to 4, not '2x'"},
      {{"--scale="}, "--scale takes a whole number from 1 to 4, not ''"},
      {{"--scale", "99999999999999999999"},
       "--scale takes a whole number from 1 to 4, not '99999999999999999999'"},
      {{"--scale", "2", "--scale", "2"}, "--scale is given twice"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      {{"--export", "a.gif", "--zoom", "0", "s.bmp"},
       "--zoom takes a whole number from 1 to 16, not '0'"},
      {{"--export", "a.gif", "--zoom", "17", "s.bmp"},
       "--zoom takes a whole number from 1 to 16, not '17'"},
      {{"--export", "a.gif", "--frames", "s.bmp"},
       "--frames takes top-left corners X,Y such as 0,32, not 's.bmp'"},
      {{"--export", "a.gif", "--frames", "-32,0", "s.bmp"},
       "--frames takes top-left corners X,Y such as 0,32, not '-32,0'"},
      {{"--export", "a.gif", "--frames", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0",
        "0,0", "0,0", "s.bmp"},
       "--frames takes at most 9 frames"},
      {{"--export", "a.gif", "--transparent-black=1", "s.bmp"},
       "--transparent-black takes no value"},
      {{"--export", "a.gif"}, "--export needs a FILE to read the sheet from"},
      {{"--export", "a.gif", "--screenshot", "b.png", "s.bmp"},
       "--screenshot does not go with --export"},
      {{"--export", "a.gif", "--scale", "2", "s.bmp"},
       "--scale does not go with --export, which shows no window"},
      {{"--zoom", "2", "s.bmp"}, "--zoom goes only with --export"},
      {{"--frames", "0,0", "s.bmp"}, "--frames goes only with --export"},
      {{"--transparent-black"}, "--transparent-black goes only with --export"},
      {{"--export", "a.png", "--data", "a.json", "--tile", "12", "s.bmp"},
       "--tile takes 8, 16 or 32, not '12'"},
      {{"--export", "a.png", "--data", "a.json", "--tile", "0x10", "s.bmp"},
       "--tile takes 8, 16 or 32, not '0x10'"},
      {{"--export", "a.png", "--data", "a.json", "--tile", "8", "--tile", "8", "s.bmp"},
       "--tile is given twice"},
      {{"--export", "a.png", "--data", "a.json", "--data-format", "Hash", "s.bmp"},
       "--data-format takes array or hash, not 'Hash'"},
      {{"--export", "a.png", "--data=", "s.bmp"}, "--data needs a file name"},
      {{"--export", "a.png", "--tileset", "a.tsx", "--tileset", "b.tsx", "s.bmp"},
       "--tileset is given twice"},
      {{"--export", "a.png", "--tileset", "a.tsx", "--data-format", "array", "s.bmp"},
       "--data-format goes only with --data"},
      {{"--export", "a.png", "--tile", "16", "s.bmp"}, "--tile goes only with --data or --tileset"},
      {{"--export", "a.png", "--data", "a.json", "--tile", "16", "--frames", "0,0", "s.bmp"},
       "--tile cuts the sheet into tiles and does not go with --frames"},
      {{"--data", "a.json", "s.bmp"}, "--data goes only with --export"},
      {{"--tileset", "a.tsx", "s.bmp"}, "--tileset goes only with --export"},
      {{"--tile", "8", "s.bmp"}, "--tile goes only with --export"},
      {{"--durations", "128"}, "--durations goes only with --export"},
      {{"--export", "a.gif", "--durations", "128", "s.bmp"}, "--durations goes only with --frames"},
      {{"--export", "a.gif", "--frames", "0,0", "--durations", "128,128", "s.bmp"},
       "--durations gives 2 times for 1 frame: give one for each frame"},
      {{"--export", "a.gif", "--frames", "0,0", "0,0", "0,0", "--durations", "64", "s.bmp"},
       "--durations gives 1 time for 3 frames: give one for each frame"},
      {{"--export", "a.gif", "--frames", "0,0", "--durations", "128", "--durations", "128", "s.bmp"},
       "--durations is given twice"},
      {{"--export", "a.gif", "--frames", "0,0", "--durations", "19", "s.bmp"},
       "--durations takes milliseconds from 20 to 10000 separated by commas, such as 128,256, "
       "not '19'"},
      {{"--export", "a.gif", "--frames", "0,0", "0,0", "--durations", "128,", "s.bmp"},
       "--durations takes milliseconds from 20 to 10000 separated by commas, such as 128,256, "
       "not '128,'"},
      {{"--export", "a.gif", "--frames", "0,0", "--durations", "10001", "s.bmp"},
       "--durations takes milliseconds from 20 to 10000 separated by commas, such as 128,256, "
       "not '10001'"},
  };
  // Each refusal must set the action to Refuse as well as give the message.
  for (const auto& [args, reason] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::Refuse);
    EXPECT_EQ(line.error, reason);
  }
}

// One run of AnswerWithoutWindow: its status, which is empty when the window must start, and the
// text written to each stream.
struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Parses and answers in one call, writing into string streams so that the text can be compared.
Answer AnswerFor(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = AnswerWithoutWindow(ParseCommandLine(args), out, err);
  return {status, out.str(), err.str()};
}

// The journal is on by default. --no-journal turns it off without touching the file, and refuses a
// value.
TEST(CommandLineTest, NoJournalTurnsTheJournalOffAndTakesNoValue) {
  EXPECT_TRUE(ParseCommandLine({"pic.bmp"}).journal);
  const CommandLine off = ParseCommandLine({"--no-journal", "pic.bmp"});
  EXPECT_EQ(off.action, Action::Start);
  EXPECT_FALSE(off.journal);
  EXPECT_EQ(off.file, "pic.bmp");
  EXPECT_EQ(ParseCommandLine({"--no-journal=1"}).action, Action::Refuse);
}

TEST(CommandLineTest, RecoveryOptionsTakeNoValueAndGoOnlyWhereTheyCan) {
  const CommandLine recover = ParseCommandLine({"--recover", "pic.bmp"});
  EXPECT_EQ(recover.action, Action::Start);
  EXPECT_TRUE(recover.recover);
  EXPECT_EQ(recover.file, "pic.bmp");
  EXPECT_FALSE(ParseCommandLine({"pic.bmp"}).recover);
  EXPECT_EQ(ParseCommandLine({"--list-recoverable"}).action, Action::ListRecoverable);
  // --recover does not combine with --no-journal, --screenshot or --export, and --list-recoverable
  // takes no FILE.
  const std::vector<std::vector<std::string>> refused = {
      {"--recover=1"},
      {"--list-recoverable=1"},
      {"--recover", "--no-journal"},
      {"--recover", "--screenshot", "out.png"},
      {"--recover", "--export", "out.png", "pic.bmp"},
      {"--list-recoverable", "pic.bmp"},
  };
  for (const auto& args : refused) {
    EXPECT_EQ(ParseCommandLine(args).action, Action::Refuse) << args[0] << " " << args.back();
  }
}

TEST(CommandLineTest, HelpAndVersionGoToStandardOutputAndSucceed) {
  const Answer help = AnswerFor({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind at position 0 checks that the usage line is the very start of the output.
  EXPECT_EQ(help.out.rfind("Usage: quorvel [OPTION]... [FILE]\n", 0), 0u) << help.out;
  // Every option must appear in the help text, along with the notes about the journal: where it is
  // kept, the undo key, "14 days", the menu entry and the full-disk case.
  for (const char* option :
       {"--screenshot OUT", "--scale N", "--help", "--version", "--export OUT", "--zoom N",
        "--transparent-black", "--frames X,Y ...", "--data OUT.json", "--data-format F",
        "--tileset OUT.tsx", "--tile N", "--durations MS,MS,...", "--no-journal",
        "$XDG_STATE_HOME/quorvel", "Ctrl+Z", "--recover", "--list-recoverable", "14 days",
        "File > Recover unsaved work...", "a full disk"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");

  const Answer version = AnswerFor({"--version"});
  EXPECT_EQ(version.status, 0);
  // QUORVEL_VERSION is a string literal, joined at compile time into the expected line.
  EXPECT_EQ(version.out, "quorvel " QUORVEL_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(CommandLineTest, ARefusalIsOneLineOnStandardErrorWithStatusTwo) {
  const Answer refused = AnswerFor({"--scale", "7"});
  // A refusal exits with status 2 and writes nothing to standard output. The reason comes prefixed
  // with the program name and followed by a pointer to --help.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "quorvel: --scale takes a whole number from 1 to 4, not '7' (see quorvel --help)\n");
}

TEST(CommandLineTest, AStartIsLeftToTheWindow) {
  const Answer start = AnswerFor({"--screenshot", "out.png", "pic.bmp"});
  // No status means the caller goes on to open the window, and nothing has been printed yet.
  EXPECT_EQ(start.status, std::nullopt);
  EXPECT_EQ(start.out, "");
  EXPECT_EQ(start.err, "");
}

// The window system follows the environment: any named display (or a platform
// asked of Qt) is used as it is; without one only a screenshot can go on.
TEST(CommandLineTest, ChoosesTheWindowSystemFromTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> args;
    WindowSystem expected;
  };
  // A variable set to an empty string counts as unset. With no display and no QT_QPA_PLATFORM,
  // only --screenshot can go on, and then offscreen. A named display is used even for a
  // screenshot.
  const Case cases[] = {
      {{{"DISPLAY", ":1"}}, {}, WindowSystem::Display},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {"pic.bmp"}, WindowSystem::Display},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, WindowSystem::Display},
      {{{"DISPLAY", ":1"}}, {"--screenshot", "o.png"}, WindowSystem::Display},
      {{}, {"--screenshot", "o.png"}, WindowSystem::Offscreen},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
       {"--screenshot", "o.png"},
       WindowSystem::Offscreen},
      {{}, {}, WindowSystem::Missing},
      {{}, {"pic.bmp"}, WindowSystem::Missing},
      {{{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {}, WindowSystem::Missing},
  };
  for (const Case& c : cases) {
    // Looks a name up in the case's map and returns null for names it lacks, as getenv does; the
    // returned pointer stays valid while the case lives.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ChooseWindowSystem(ParseCommandLine(c.args), lookup), c.expected)
        << ::testing::PrintToString(c.args) << " with " << c.environment.size() << " variables";
  }
}

TEST(CommandLineTest, NoDisplayIsOneLineOnStandardErrorWithStatusOne) {
  std::ostringstream err;
  // Having no display ends with status 1, unlike a refusal's 2. The line names both variables and
  // offers --screenshot as the way on.
  EXPECT_EQ(ReportNoDisplay(err), 1);
  EXPECT_EQ(err.str(),
            "quorvel: no display found: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to name one,"
            " or use --screenshot OUT\n");
}

}  // namespace
}  // namespace quorvel::testing

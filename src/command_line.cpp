/*
 * Parses the arguments in one left-to-right pass and answers the actions that need no window. A
 * Parser walks the list with a shared cursor, so an option that takes its value from the following
 * argument moves the cursor past it. The first refusal reason is kept and ends the pass, and Run
 * then turns the action into Refuse whatever was asked before. The help text describes the options
 * the parser accepts.
 */
#include "command_line.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace quorvel {

namespace {

constexpr std::string_view kHelp =
    "Usage: quorvel [OPTION]... [FILE]\n"
    "A dot-art editor for small sprites and tiles. Opens FILE, a picture, if given.\n"
    "\n"
    "  --screenshot OUT  write the window to OUT as a PNG picture and exit\n"
    "  --scale N         draw the window N times enlarged (N = 1 to 4)\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 if --screenshot cannot open FILE or write OUT,\n"
    "2 if the command line is refused.\n";

constexpr int kMinScale = 1;
constexpr int kMaxScale = 4;

// from_chars must consume the whole text: "2x" stops early and is refused, "5" parses but lies
// outside 1..4, and an empty or "+2" value does not parse at all.
std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < kMinScale || value > kMaxScale) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : args_(arguments) {}

  CommandLine Run() {
    bool optionsEnded = false;
    // next_ is advanced here and by Value, so an option's value is never seen again as FILE or as
    // an option; the loop also stops at the first error.
    for (next_ = 0; next_ < args_.size() && line_.error.empty();) {
      const std::string& arg = args_[next_++];
      // A lone "-" is too short to be an option, so it is taken as FILE, as is every argument
      // after "--".
      if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
        TakeFile(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else {
        TakeOption(arg);
      }
    }
    // Refusal outranks any action asked earlier, so "--help --bogus" refuses instead of showing
    // help.
    if (!line_.error.empty()) line_.action = CommandLine::Action::Refuse;
    return line_;
  }

 private:
  void TakeFile(const std::string& arg) {
    if (line_.file) {
      Refuse("only one FILE can be opened, got '" + *line_.file + "' and '" + arg + "'");
      return;
    }
    line_.file = arg;
  }

  void TakeOption(const std::string& arg) {
    // Splitting at the first '=' gives "--scale=3" the name "--scale" and the value "3";
    // "--scale=" gives an empty value that counts as given, not missing.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> inlineValue;
    if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);

    if (name == "-h" || name == "--help") {
      if (NoValue(name, inlineValue)) Ask(CommandLine::Action::ShowHelp);
    } else if (name == "-v" || name == "--version") {
      if (NoValue(name, inlineValue)) Ask(CommandLine::Action::ShowVersion);
    } else if (name == "--screenshot") {
      TakeScreenshot(name, inlineValue);
    } else if (name == "--scale") {
      TakeScale(name, inlineValue);
    } else {
      Refuse("unknown option '" + arg + "'");
    }
  }

  void TakeScreenshot(const std::string& name, const std::optional<std::string>& inlineValue) {
    const std::optional<std::string> value = Value(name, inlineValue);
    // The value is taken before the duplicate check, so a repeated option has its argument
    // consumed before the refusal.
    if (!value || !Once(name, line_.screenshot.has_value())) return;
    if (value->empty()) {
      Refuse(name + " needs a file name");
      return;
    }
    line_.screenshot = *value;
  }

  void TakeScale(const std::string& name, const std::optional<std::string>& inlineValue) {
    const std::optional<std::string> value = Value(name, inlineValue);
    if (!value || !Once(name, line_.scale.has_value())) return;
    line_.scale = ParseScale(*value);
    if (!line_.scale) Refuse(name + " takes a whole number from 1 to 4, not '" + *value + "'");
  }

  // The option's value, from "--name=value" or the next argument.
  std::optional<std::string> Value(const std::string& name,
                                   const std::optional<std::string>& inlineValue) {
    // An inline value wins even when empty; otherwise the next argument is taken whatever it looks
    // like, so "--screenshot --help" names the picture "--help".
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
    if (alreadyGiven) Refuse(name + " is given twice");
    return !alreadyGiven;
  }

  // Help outranks version, whatever their order.
  void Ask(CommandLine::Action action) {
    // Once help is asked, a later --version leaves it as help.
    if (line_.action != CommandLine::Action::ShowHelp) line_.action = action;
  }

  void Refuse(const std::string& reason) {
    // Only the first reason is kept; Run's loop tests error to stop.
    if (line_.error.empty()) line_.error = reason;
  }

  // A reference: the vector must outlive the Parser, which ParseCommandLine keeps by using it only
  // within the call.
  const std::vector<std::string>& args_;
  // Index of the next unread argument, shared by Run and Value.
  std::size_t next_ = 0;
  CommandLine line_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).Run();
}

// Only help, version and refusal are answered here; every other action returns nullopt.
std::optional<int> AnswerWithoutWindow(const CommandLine& line, std::ostream& out,
                                       std::ostream& err) {
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      // Help is written as is, with its own final newline.
      out << kHelp;
      return 0;
    case CommandLine::Action::ShowVersion:
      out << "quorvel " << QUORVEL_VERSION << '\n';
      return 0;
    case CommandLine::Action::Refuse:
      // The reason Refuse kept is followed by a pointer to --help, and the usage status is
      // returned.
      err << "quorvel: " << line.error << " (see quorvel --help)\n";
      return kUsageExitStatus;
    case CommandLine::Action::Start:
      break;
  }
  return std::nullopt;
}

}  // namespace quorvel

/*
 * Turns the words after the program name into one filled Options, or into the first error met. The
 * words are read from left to right: an inline "=value" is split off, the name is sorted into flag
 * or value option, and Apply checks the value and stores it. Conflicts between options are judged
 * only after the last word, so it makes no difference which of the two came first. A leading
 * "board" skips all of this and passes its words on unread.
 */
#include "app/cli/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// Both limits are allowed sizes themselves: a side of 64 passes and 63 is refused.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

base::Error Bad(std::string message) { return base::Error{std::move(message)}; }

// The number must fill the whole text: for "540px" the scan stops at the p, short of the end, and
// the result is empty. Empty text and a number too big for int fail as well. A minus sign is
// accepted, so the caller has to check the range.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars also reads "nan" and "inf". NaN compares false with both limits, so only the
  // isfinite test stops it.
  if (!std::isfinite(value) || value < 0.0 || value > kLatestGameSeconds) return std::nullopt;
  return value;
}

base::Status ParseSize(std::string_view text, Options& options) {
  // The split is at the first x, so "540x" leaves an empty height and "1x2x3" leaves "2x3";
  // ParseInt refuses both.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return Bad("--size wants WIDTHxHEIGHT, not \"" + std::string(text) + "\"");
  const auto width = ParseInt(text.substr(0, x));
  const auto height = ParseInt(text.substr(x + 1));
  if (!width || !height) return Bad("--size wants WIDTHxHEIGHT, not \"" + std::string(text) + "\"");
  // "-5x100" gets as far as this range check, because -5 is a proper number. Nothing is stored
  // until both sides have passed.
  if (*width < kMinSide || *height < kMinSide || *width > kMaxSide || *height > kMaxSide)
    return Bad("--size: each side must be from " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide));
  options.width = *width;
  options.height = *height;
  return {};
}

// One option with its value (if it takes one); `value` is null for flags.
base::Status Apply(std::string_view name, const std::string* value, Options& options, bool& sawWindowOption) {
  // The caller sorts names with IsFlag and TakesValue first, so value is set in every branch that
  // reads it. A new option needs its name in one of those lists and a branch here; a listed name
  // with no branch would be accepted and do nothing.
  if (name == "--help" || name == "-h") {
    options.mode = Options::Mode::Help;
  } else if (name == "--verbose" || name == "-v") {
    options.verbose = true;
  } else if (name == "--headless") {
    options.mode = Options::Mode::Headless;
  } else if (name == "--fullscreen") {
    options.fullscreen = true;
    sawWindowOption = true;
  } else if (name == "--data-dir") {
    if (value->empty()) return Bad("--data-dir wants a folder");
    options.dataDir = *value;
  } else if (name == "--size") {
    // Recorded apart from the size itself, since "--size 540x1170" leaves the options equal to the
    // defaults and could not be noticed later.
    sawWindowOption = true;
    return ParseSize(*value, options);
  } else if (name == "--screenshot") {
    if (value->empty()) return Bad("--screenshot wants a file name");
    options.screenshot = *value;
    sawWindowOption = true;
  } else if (name == "--after") {
    const auto seconds = ParseSeconds(*value);
    if (!seconds)
      return Bad("--after wants a number of seconds from 0 to " +
                 std::to_string(static_cast<int>(kLatestGameSeconds)) + " (a day), not \"" + *value + "\"");
    options.screenshotAfter = *seconds;
  } else if (name == "--open-board") {
    int level = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), level);
    if (error != std::errc{} || end != value->data() + value->size() || level < 1)
      return Bad("--open-board wants a level from 1, not \"" + *value + "\"");
    options.openBoard = level;
    sawWindowOption = true;
  } else if (name == "--server") {
    if (value->empty()) return Bad("--server wants HOST:PORT");
    // No window is implied, so the services can be named for a --nettest run too.
    options.server = *value;
  } else if (name == "--nettest") {
    if (*value != "host" && *value != "join")
      return Bad("--nettest wants host or join, not \"" + *value + "\"");
    options.mode = Options::Mode::NetTest;
    options.netTestHost = *value == "host";
  } else if (name == "--script") {
    if (value->empty()) return Bad("--script wants a file name");
    options.script = *value;
    sawWindowOption = true;
  }
  return {};
}

bool TakesValue(std::string_view name) {
  return name == "--data-dir" || name == "--size" || name == "--screenshot" || name == "--after" ||
         name == "--script" || name == "--open-board" || name == "--server" || name == "--nettest";
}

bool IsFlag(std::string_view name) {
  return name == "--help" || name == "-h" || name == "--headless" || name == "--fullscreen" ||
         name == "--verbose" || name == "-v";
}

}  // namespace

base::Result<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  // Only the first word can select the board command; further on, "board" is either some option's
  // value or an unknown option.
  if (!args.empty() && args.front() == "board") {
    options.mode = Options::Mode::Board;
    options.boardArgs.assign(args.begin() + 1, args.end());
    return options;
  }
  bool sawWindowOption = false;
  bool sawAfter = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". A short name is not
    // split: "-h=1" stays whole and is reported as unknown.
    if (const std::size_t eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
      value = std::string(word.substr(eq + 1));
      word = word.substr(0, eq);
      inlineValue = true;
    }
    if (IsFlag(word)) {
      if (inlineValue) return Bad(std::string(word) + " takes no value");
      if (const auto status = Apply(word, nullptr, options, sawWindowOption); !status) return status.error();
      continue;
    }
    if (!TakesValue(word)) return Bad("unknown option \"" + args[i] + "\" (see --help)");
    if (!inlineValue) {
      if (i + 1 >= args.size()) return Bad(std::string(word) + " wants a value");
      // The next word is taken whatever it looks like: "--size --help" hands "--help" to
      // ParseSize, which refuses it. Moving i on keeps the value from being read as an option.
      value = args[++i];
    }
    // Zero is both the default of screenshotAfter and a valid --after, so the option's presence
    // needs its own mark.
    sawAfter = sawAfter || word == "--after";
    if (const auto status = Apply(word, &value, options, sawWindowOption); !status) return status.error();
  }
  // Help returns before the conflict checks, so "--screenshot a.png --help" succeeds without
  // --after. A bad value has already ended the parse by then.
  if (options.mode == Options::Mode::Help) return options;
  if (options.screenshot && !sawAfter) return Bad("--screenshot needs --after SECONDS");
  if (sawAfter && !options.screenshot) return Bad("--after goes with --screenshot FILE");
  if (options.mode == Options::Mode::NetTest && sawWindowOption)
    return Bad(
        "--nettest opens no window: --fullscreen, --size, --screenshot, --script and --open-board need one");
  if (options.mode == Options::Mode::Headless && sawWindowOption)
    return Bad(
        "--headless opens no window: --fullscreen, --size, --screenshot, --script and --open-board need one");
  return options;
}

// The default size and the one-day limit are plain text here, so they have to be changed together
// with the values in Options.
std::string UsageText() {
  return "Usage: zelvanor [options]\n"
         "       zelvanor serve [--port P] [--bind ADDR]\n"
         "       zelvanor board [--level N] [--streak N] [--line A:B ...] [--online] [--long-rope] [--recipe "
         "FILE]\n"
         "       zelvanor simulate [--from L] [--to L] [--games N] [--threads T] [--seed S] "
         "[--difficulty-from-game]\n"
         "\n"
         "Starts the game in a window.\n"
         "\n"
         "  --data-dir DIR            saved progress in DIR (default: the user's data folder)\n"
         "  --fullscreen              fill the screen\n"
         "  --size WxH                window size in pixels (default 540x1170)\n"
         "  --screenshot FILE         write the frame at --after SECONDS of game time to FILE (PNG) and "
         "quit\n"
         "  --after SECONDS           when to take the screenshot (game time, at most a day)\n"
         "  --script FILE             play timed pointer and key events from FILE, one per line:\n"
         "                              1.5 click 270 900      (window pixels, from the top left)\n"
         "                              2.0 key Escape\n"
         "                              3.0 click-object NavBar/Shop\n"
         "                            (see app/README.md for every command)\n"
         "  --open-board LEVEL        a board of LEVEL on its own: draw ropes with the mouse, the bot "
         "answers\n"
         "  --verbose                 print the game's info lines too (by default warnings and errors "
         "only)\n"
         "  --server HOST:PORT        the online services to meet other players through (kept for later\n"
         "                            runs; default: this machine, started in the game when none runs)\n"
         "  --nettest host|join       the network test scene without a window, through the services,\n"
         "                            each side playing its own moves\n"
         "  --headless                boot the game without a window up to its first screen, then quit\n"
         "  --help                    this text\n"
         "\n"
         "In the game: Escape quits, F1 opens the debug menu, L and O are the language debug keys.\n";
}

}  // namespace app

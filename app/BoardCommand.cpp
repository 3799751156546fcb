/*
 * Turns the command's words into options, loads the recipes, deals one board and prints its
 * centers, then draws the requested lines on that same board in the order given. Nothing is
 * written to the output until the arguments and the recipes have been accepted, so exit codes 2
 * and 1 for those leave it empty. The parsers return an empty optional on bad text, and
 * ParseOptions turns that into a message. Output errors are checked once, after everything has
 * been printed.
 */
#include "app/BoardCommand.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/SetOperations.h"
#include "board/rules/ValueText.h"

namespace app {

namespace {

constexpr std::string_view kUsage =
    "usage: zelvanor board --level L [--streak G] [--online] [--recipe FILE] [--long-rope] "
    "[--line q,r,s:q,r,s ...]\n";

struct LineArg {
  board::HexCoord from, to;
};

struct Options {
  // Optional so that a level left out can be told from any number given, 0 and negatives included.
  std::optional<std::int32_t> level;
  std::int32_t streak = 0;
  bool online = false;
  bool longRope = false;
  std::optional<std::string> recipe;
  std::vector<LineArg> lines;
};

// The whole text must be one number: "12x" stops at the x and is refused, as are an empty text, a
// leading "+" or space, and a value beyond 32 bits. "-3" is accepted.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<board::HexCoord> ParseCoord(std::string_view text) {
  std::int32_t parts[3];
  for (int i = 0; i < 3; ++i) {
    // The last part takes all the remaining text. For "1,-3,2" the loop reads 1, then -3, then 2;
    // for "1,-1,0,5" the last part is "0,5", which ParseInt refuses, so a fourth number cannot
    // slip through.
    const std::size_t comma = i < 2 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const auto value = ParseInt(text.substr(0, comma));
    if (!value) return std::nullopt;
    parts[i] = *value;
    text.remove_prefix(i < 2 ? comma + 1 : comma);
  }
  const board::HexCoord coord{parts[0], parts[1], parts[2]};
  if (!coord.IsValid()) return std::nullopt;
  return coord;
}

std::optional<LineArg> ParseLine(std::string_view text) {
  // Splits at the first colon; a second one ends up in the right-hand coordinate and makes its
  // number fail.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto from = ParseCoord(text.substr(0, colon));
  const auto to = ParseCoord(text.substr(colon + 1));
  if (!from || !to) return std::nullopt;
  return LineArg{*from, *to};
}

// Reads the options; on a bad argument returns the error text instead.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--online") {
      options.online = true;
    } else if (arg == "--long-rope") {
      options.longRope = true;
    } else if (arg == "--level" || arg == "--streak") {
      const auto value = hasValue ? ParseInt(args[i + 1]) : std::nullopt;
      if (!value) return arg + " needs a whole number";
      if (arg == "--level")
        options.level = *value;
      else
        options.streak = *value;
      ++i;
    } else if (arg == "--recipe") {
      if (!hasValue) return "--recipe needs a file";
      options.recipe = args[++i];
    } else if (arg == "--line") {
      if (!hasValue || args[i + 1].starts_with("--")) return "--line needs q,r,s:q,r,s";
      // Takes several lines after one "--line", up to the next word that starts with two dashes. A
      // single dash does not end the list, so "-1,0,1:0,0,0" is read as a line.
      while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        const auto line = ParseLine(args[++i]);
        if (!line) return "--line " + args[i] + ": expected q,r,s:q,r,s with q + r + s = 0 at both ends";
        options.lines.push_back(*line);
      }
    } else {
      return "unknown argument " + arg;
    }
  }
  // These checks wait until all words are read, so "--online" may come after "--level".
  if (!options.level) return "--level is required";
  if (!options.online && *options.level < 1)
    return "--level counts from 1 (use --online for a shared level number)";
  return std::nullopt;
}

std::string LevelsPath() {
  // An empty variable counts as unset; otherwise the path would become "/levels.json" at the file
  // system's root.
  const char* assets = std::getenv("ZELVANOR_ASSETS");
  return std::string(assets && *assets ? assets : "assets") + "/levels.json";
}

std::string CoordText(board::HexCoord c) {
  return std::to_string(c.q) + "," + std::to_string(c.r) + "," + std::to_string(c.s);
}

void PrintCenters(const board::Board& board, std::ostream& out) {
  const board::Lattice& lattice = board.GetLattice();
  for (int c = 0; c < lattice.CenterCount(); ++c) {
    out << lattice.CenterAt(c).name << ' ' << board::ToString(board.Operation(c)) << ' '
        << board::ToString(board.Strength(c)) << ' ' << board::ShortestFloatText(board.Value(c));
    if (board.IsHidden(c)) out << " hidden";
    out << '\n';
  }
}

// Changes the board, so each line meets the ones drawn before it and the order of the arguments
// matters. An end that is not on the lattice prints the same "refused" as a line the board
// rejects. A line that is accepted but completes nothing prints no names after the colon.
void DrawLine(board::Board& board, const LineArg& line, std::ostream& out) {
  out << "line " << CoordText(line.from) << ':' << CoordText(line.to) << ':';
  const board::Lattice& lattice = board.GetLattice();
  const auto from = lattice.FindNode(line.from);
  const auto to = lattice.FindNode(line.to);
  const auto completed = from && to ? board.CreateLine(*from, *to) : std::nullopt;
  if (!completed) {
    out << " refused\n";
    return;
  }
  for (int c : *completed) out << ' ' << lattice.CenterAt(c).name;
  out << '\n';
}

}  // namespace

int RunBoardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (const auto error = ParseOptions(args, options)) {
    err << "zelvanor board: " << *error << '\n' << kUsage;
    return 2;
  }
  const auto recipes = options.recipe ? board::LevelRecipes::LoadSingle(*options.recipe)
                                      : board::LevelRecipes::Load(LevelsPath());
  if (!recipes) {
    err << "zelvanor board: " << recipes.error().message << '\n';
    return 1;
  }

  board::Board board(options.longRope);
  // A bot match builds the board for the level before the player's; online the shared number as is.
  const std::int32_t playerLevel = options.online ? *options.level : *options.level - 1;
  board::SetOperations(board, recipes.value(), {playerLevel, options.streak, options.online});
  // Cleared so that a code left by earlier work is not reported as the reason for a failed write.
  // Streams need not set errno, so the message leaves the reason out when it is still 0.
  errno = 0;
  PrintCenters(board, out);
  for (const LineArg& line : options.lines) DrawLine(board, line, out);
  // A full disk or a closed pipe must not pass for success: tools read this output.
  out.flush();
  if (!out) {
    const int reason = errno;
    err << "zelvanor board: cannot write the output"
        << (reason ? std::string(": ") + std::strerror(reason) : "") << '\n';
    return 1;
  }
  return 0;
}

}  // namespace app

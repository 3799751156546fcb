/*
 * Builds a simulation plan from the command's words, loads the recipes and the bot settings, and
 * hands all three to the runner with two callbacks. One callback prints a result line per level on
 * the output, the other redraws a progress line on the error stream. They share the ProgressLine
 * object, which has to be cleared before other text is printed. Bad arguments end with 2, an
 * unreadable file or a failed output with 1.
 */
#include "app/SimulateCommand.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "board/rules/LevelRecipes.h"
#include "match/rules/BotSettings.h"
#include "match/rules/SimulationRunner.h"

namespace app {

namespace {

constexpr std::string_view kUsage =
    "usage: zelvanor simulate [--from L] [--to L] [--games N] [--threads T] [--seed S] "
    "[--difficulty-from-game]\n"
    "  levels 21 to 100, 1000 games each, on every core and with seed 0 unless told otherwise\n";

constexpr int kMaxLevel = 100000;
constexpr int kMaxGames = 100000000;
// Caps the default taken from the machine as well as the number given with "--threads".
constexpr int kMaxThreads = 1024;

// The type sets the range: with the unsigned 64-bit type used for the seed "-1" is refused, while
// int reads it and leaves the bounds to the caller.
template <class Int>
std::optional<Int> ParseNumber(std::string_view text) {
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int DefaultThreads() {
  // The library may return 0 when the count is unknown, and the run needs at least one thread.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxThreads));
}

// Reads a whole number within [minimum, maximum] for `name`, or says why not.
std::optional<std::string> ReadBounded(const std::vector<std::string>& args, std::size_t& i, int minimum,
                                       int maximum, int& out) {
  const std::string& name = args[i];
  const auto value = i + 1 < args.size() ? ParseNumber<int>(args[i + 1]) : std::nullopt;
  if (!value || *value < minimum || *value > maximum)
    return name + " needs a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
  // The index moves onto the value only on success; the caller's loop then steps past it. On
  // failure the output keeps its default.
  out = *value;
  ++i;
  return std::nullopt;
}

// Reads the options over the simulator's defaults; on a bad argument returns the error text instead.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args,
                                        match::rules::SimulationPlan& plan) {
  // Defaults come first so that each option overwrites just its own field. The first level is one
  // past levelToStartSimulate.
  plan.settings = {};
  plan.fromLevel = plan.settings.levelToStartSimulate + 1;
  plan.toLevel = 100;
  plan.threads = DefaultThreads();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string> error;
    if (arg == "--from") {
      error = ReadBounded(args, i, 1, kMaxLevel, plan.fromLevel);
    } else if (arg == "--to") {
      error = ReadBounded(args, i, 1, kMaxLevel, plan.toLevel);
    } else if (arg == "--games") {
      error = ReadBounded(args, i, 1, kMaxGames, plan.settings.simulationsPerLevel);
    } else if (arg == "--threads") {
      error = ReadBounded(args, i, 1, kMaxThreads, plan.threads);
    } else if (arg == "--seed") {
      const auto seed = i + 1 < args.size() ? ParseNumber<std::uint64_t>(args[i + 1]) : std::nullopt;
      if (!seed) return "--seed needs a whole number from 0 to 18446744073709551615";
      plan.seed = *seed;
      ++i;
    } else if (arg == "--difficulty-from-game") {
      plan.settings.IsDifficultyFromGame = true;
    } else {
      return "unknown argument " + arg;
    }
    if (error) return error;
  }
  // Checked after the loop, so the two options may come in either order. Defaults take part too:
  // "--from 150" alone is refused, because the end is still 100.
  if (plan.fromLevel > plan.toLevel)
    return "--from " + std::to_string(plan.fromLevel) + " is after --to " + std::to_string(plan.toLevel);
  return std::nullopt;
}

std::string AssetPath(std::string_view name) {
  const char* assets = std::getenv("ZELVANOR_ASSETS");
  return std::string(assets && *assets ? assets : "assets") + "/" + std::string(name);
}

std::string ProgressText(const match::rules::SimulationProgress& p) {
  // With 500 of 2000 games done in 2 seconds the rate is 250 games/s, and the remaining 1500 need
  // 6 s. A part second is rounded up, so 1501 left gives 7. Before any time has passed or any game
  // is done the rate is 0, and the estimate is left out to avoid dividing by it.
  const double rate = p.seconds > 0.0 ? static_cast<double>(p.gamesDone) / p.seconds : 0.0;
  std::string line = "levels " + std::to_string(p.levelsDone) + "/" + std::to_string(p.levelsTotal) + ", " +
                     std::to_string(static_cast<long long>(rate)) + " games/s";
  if (rate > 0.0) {
    const double left = static_cast<double>(p.gamesTotal - p.gamesDone) / rate;
    line += ", " + std::to_string(static_cast<long long>(std::ceil(left))) + " s left";
  }
  return line;
}

// The progress line on a terminal: rewritten in place, wiped before any
// result line so the two never mix.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  void Show(const match::rules::SimulationProgress& progress) {
    if (!enabled_) return;
    // Returns to the start of the line and erases to its end, so a shorter text leaves no tail of
    // the longer one. Without a newline the next call can overwrite it.
    err_ << "\r\x1b[K" << ProgressText(progress) << std::flush;
    shown_ = true;
  }
  void Clear() {
    // When progress is disabled nothing has been shown, so no escape codes reach an error stream
    // that goes to a file.
    if (!shown_) return;
    err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  bool enabled_;
  bool shown_ = false;
};

}  // namespace

bool StderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }

int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       bool showProgress) {
  match::rules::SimulationPlan plan;
  if (const auto error = ParseOptions(args, plan)) {
    err << "zelvanor simulate: " << *error << '\n' << kUsage;
    return 2;
  }
  const auto recipes = board::LevelRecipes::Load(AssetPath("levels.json"));
  if (!recipes) {
    err << "zelvanor simulate: " << recipes.error().message << '\n';
    return 1;
  }
  const auto bot = match::rules::BotSettings::Load(AssetPath("bot.json"));
  if (!bot) {
    err << "zelvanor simulate: " << bot.error().message << '\n';
    return 1;
  }

  ProgressLine progress(err, showProgress);
  bool written = true;
  const auto onLevel = [&](const match::rules::LevelStats& stats) {
    progress.Clear();
    // Flushing each level makes a write failure visible at that level, and the result goes back to
    // the runner. A failed stream stays failed, so a later call cannot turn the flag true again.
    out << stats.LogLine() << '\n' << std::flush;
    written = static_cast<bool>(out);
    return written;
  };
  match::rules::SimulationRunner::Run(recipes.value(), bot.value(), plan, onLevel,
                                      [&](const match::rules::SimulationProgress& p) { progress.Show(p); });
  // Wipes the last progress line, so neither the error text nor a shell prompt is appended to it.
  progress.Clear();
  if (!written) {
    err << "zelvanor simulate: the output cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace app

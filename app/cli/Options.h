#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace app {

// The latest game time a screenshot or a script line may name: a day. A run
// asked for later would go on for ever in practice.
inline constexpr double kLatestGameSeconds = 24 * 60 * 60;

// What the command line asks of `zelvanor`.
struct Options {
  enum class Mode { Window, Headless, Board, NetTest, Help };

  Mode mode = Mode::Window;
  // Saved progress; the user's data folder when not given.
  std::optional<std::string> dataDir;
  bool fullscreen = false;
  // The developers' info lines on the console too (by default only warnings and errors).
  bool verbose = false;
  int width = 540;
  int height = 1170;
  // Render the frame at `screenshotAfter` seconds of game time to this PNG, then quit.
  std::optional<std::string> screenshot;
  double screenshotAfter = 0.0;
  // Timed pointer and key events to play.
  std::optional<std::string> script;
  // Open a board of this level on its own (drawn with the mouse, the bot answering)
  // instead of the game.
  std::optional<int> openBoard;
  // The online services as HOST:PORT; without it the saved setting, then this machine.
  std::optional<std::string> server;
  // --nettest: the network test scene without a window, as the host or the joiner,
  // playing its side's moves by itself.
  bool netTestHost = false;
  // The words after "board", for the board command.
  std::vector<std::string> boardArgs;

  // Screenshots and scripts run on a fixed-step clock so that they repeat exactly.
  bool deterministic() const { return screenshot.has_value() || script.has_value(); }
};

// `args` are the words after the program name. An unknown option, a missing or bad
// value and a contradiction (a window option with --headless) are errors naming it.
base::Result<Options> ParseOptions(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace app

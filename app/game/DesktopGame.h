#pragma once

#include <functional>
#include <memory>

#include "app/cli/Options.h"

namespace engine {
class World;
}

namespace app {

// What the desktop front end needs of the game, so that it knows nothing of the game's
// own folders: how to build the scene in a fresh world (given a way to ask for the
// window to close), and how to open or close the debug menu.
struct GameHooks {
  std::function<bool(engine::World& world, std::function<void()> quit)> build;
  std::function<void()> toggleDebugMenu;
};

// The desktop game: a window drawing the world, the mouse, touches and keys feeding it,
// sound playing what it asks for.
//
// Each frame:
//   1. window events become input (Escape quits, F1 toggles the debug menu)
//   2. script events due by this frame are fed in (scripts and screenshots only)
//   3. the world steps: on the real clock, or a fixed step of the tier's frame time when
//      the run must repeat exactly
//   4. the cursor follows the game's wish, sounds start, stop and change
//   5. the frame is drawn if anything drawn changed; screenshots due are written
//   6. the frame is shown, and the loop sleeps (never spins) until the next frame is due
// Closing the window or Escape ends the loop; the application-quit callbacks run and
// the preferences store is committed before the window closes.
class DesktopGame {
 public:
  DesktopGame(Options options, GameHooks hooks);
  // The process's exit code: 0, or 1 when the window, a script line or a screenshot failed.
  int Run();

 private:
  Options options_;
  GameHooks hooks_;
};

}  // namespace app

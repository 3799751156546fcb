#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/ScriptEvent.h"

namespace engine {
class World;
}

namespace app {

class InputBridge;

// Feeds a script's events into the world when their time comes: each frame, before the
// world steps, the events due by that frame's start are applied in order. Clicks are a
// press and a release before one frame, as a quick tap is.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  struct Requests {
    std::vector<std::string> screenshots;  // to take of the coming frame
    std::vector<std::string> texts;        // files to list the coming frame's texts in
    bool quit = false;
    bool toggleDebugMenu = false;
  };
  // Applies what is due at `gameTime`; what the game loop must do is in the result.
  Requests Apply(double gameTime, engine::World& world, const InputBridge& bridge);
  bool done() const { return next_ >= events_.size(); }
  // Lines that could not be carried out (an object that was not there), for the exit code.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void ClickObject(const ScriptEvent& event, engine::World& world);

  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace app

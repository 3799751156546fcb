#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace app {

// One timed line of a script (see ParseScript).
struct ScriptEvent {
  enum class Kind {
    Click,
    Press,
    Move,
    Release,
    ClickObject,
    Key,
    KeyDown,
    KeyUp,
    Type,
    Screenshot,
    Texts,
    Quit
  };

  double time = 0.0;  // seconds since the game started (unscaled: a paused game still runs its script)
  Kind kind = Kind::Quit;
  engine::Vector2 point;  // window pixels from the top left
  engine::KeyCode key = engine::KeyCode::None;
  std::string text;  // object path, typed text or file name
  int line = 0;      // where it was written, for messages

  friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

}  // namespace app

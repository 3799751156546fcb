#pragma once

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace app {

// Key names as scripts and messages write them: "A".."Z", "0".."9", "Space", "Return",
// "Escape", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "LeftShift",
// "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1".."F12".
// Letters are accepted in either case; other names as written.
std::optional<engine::KeyCode> KeyFromName(std::string_view name);
std::string_view KeyName(engine::KeyCode key);

}  // namespace app

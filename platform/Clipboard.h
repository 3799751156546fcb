#pragma once

#include <functional>
#include <string>

namespace platform {

// The system clipboard. The desktop front end may hook it to the window
// system; without a hook the text stays inside the game.
class Clipboard {
 public:
  static void SetText(std::string text);
  static std::string GetText();
  static void SetHook(std::function<void(const std::string&)> onCopy);
};

}  // namespace platform

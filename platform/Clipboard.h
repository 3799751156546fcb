#pragma once

#include <functional>
#include <string>

namespace platform {

// The system clipboard. The desktop front end may hook it to the window
// system: what the game copies goes out through `onCopy`, and what is read comes
// from `read` (the desktop's clipboard, which another program may have filled).
// Without hooks the text stays inside the game.
class Clipboard {
 public:
  static void SetText(std::string text);
  static std::string GetText();
  static void SetHook(std::function<void(const std::string&)> onCopy);
  static void SetReadHook(std::function<std::string()> read);
};

}  // namespace platform

#pragma once

#include <string>

#include "engine/core/Event.h"
#include "shell/ScrollMenuType.h"

namespace shell {

// The hub through which the rest of the game talks to the navigation bar. A
// panel that must keep the player on it raises BlockInput with a name of its
// own when it opens and UnblockInput with the same name when it closes.
struct NavBarEvents {
  static inline engine::Event<ScrollMenuType, ScrollMenuType> OnScrollFromTo;
  static inline engine::Event<> OnNavBarStatus;
  static inline engine::Event<const std::string&> BlockInput;
  static inline engine::Event<const std::string&> UnblockInput;
};

}  // namespace shell

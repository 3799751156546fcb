#pragma once

#include <cstdint>

namespace shell {

// Kind of the current match; the caller that starts a match writes it into
// GameSystem::GameType before calling InitGame.
enum class GameType : std::int32_t {
  Default = 0,  // an offline level against the bot
  Online = 1,
  FakeOnline = 2,  // presented as online, played against the bot
};

}  // namespace shell

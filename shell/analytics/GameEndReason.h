#pragma once

namespace shell {

enum class GameEndReason { win = 0, lose = 1, quit = 2, restart = 3, other = 4 };

const char* ToString(GameEndReason reason);

}  // namespace shell

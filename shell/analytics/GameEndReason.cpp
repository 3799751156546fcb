#include "shell/analytics/GameEndReason.h"

namespace shell {

const char* ToString(GameEndReason reason) {
  switch (reason) {
    case GameEndReason::win:
      return "win";
    case GameEndReason::lose:
      return "lose";
    case GameEndReason::quit:
      return "quit";
    case GameEndReason::restart:
      return "restart";
    case GameEndReason::other:
      return "other";
  }
  return "other";
}

}  // namespace shell

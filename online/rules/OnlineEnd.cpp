/*
 * Decides by cause first; only a Board end goes on to compare the stacks, where equal stacks
 * return false.
 */
#include "online/rules/OnlineEnd.h"

namespace online {

bool PlayerWinsOnline(const OnlineEnd& end, std::int64_t playerStack, std::int64_t opponentStack) {
  switch (end.cause) {
    case OnlineEndCause::TimeOut:
      return end.outOfTimePlayerId == 1;
    case OnlineEndCause::OpponentLeft:
      return true;
    case OnlineEndCause::OwnConnectionLost:
      return false;
    case OnlineEndCause::Board:
      break;
  }
  return opponentStack < playerStack;
}

}  // namespace online

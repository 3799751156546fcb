#pragma once

#include <cstdint>

namespace online {

// What ended an online match on this peer.
enum class OnlineEndCause {
  Board,              // a seat ran out of pieces (or a development key ended it)
  TimeOut,            // a clock ran out: the side it belonged to loses
  OpponentLeft,       // the relay said the other peer left a private room: the one who stays wins
  OwnConnectionLost,  // this side's own link failed: never a win
};

struct OnlineEnd {
  OnlineEndCause cause = OnlineEndCause::Board;
  // With a time-out: whose clock ran out, as this peer numbers them (0 the player, 1 the opponent).
  int outOfTimePlayerId = -1;
};

// Whether this peer's player wins. At the board's end only a strictly larger stack
// wins, so equal stacks lose on both peers. A time-out is decided by whose clock ran
// out, never by the stacks (both may stand at 1), so exactly one peer wins. The other
// player leaving wins whatever the stacks; a failed own link loses whatever they are.
bool PlayerWinsOnline(const OnlineEnd& end, std::int64_t playerStack, std::int64_t opponentStack);

}  // namespace online

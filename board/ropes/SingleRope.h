#pragma once

#include "board/ropes/GameRope.h"

namespace board {

// A rope template of one strand; it behaves as any rope.
class SingleRope : public GameRope {};

}  // namespace board

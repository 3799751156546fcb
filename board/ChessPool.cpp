/*
 * Registers the pool last initialised as Agent, until its own destruction clears it.
 */
#include "board/ChessPool.h"

namespace board {

void ChessPool::Init() { Agent = this; }

void ChessPool::ReturnAll(bool /*detach*/) {}

void ChessPool::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

}  // namespace board

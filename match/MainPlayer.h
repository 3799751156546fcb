#pragma once

#include "match/Player.h"

namespace match {

// The human seat: the board takes the player's stroke, then the seat carries
// one piece onto each center the line completed.
class MainPlayer : public Player {
 public:
  void Init(std::int64_t initialStackValue) override;
  engine::Routine MakeMove(Action CompleteMove, Action OnBuildLine) override;
};

}  // namespace match

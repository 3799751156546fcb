#pragma once

#include "shell/BoosterType.h"

namespace match {
class GameMgr;
}

namespace progression {

// What the in-match booster buttons act on: the bot-match manager implements
// it and applies each booster to its board and seats (an extra move, a
// shuffle of the operations, the hammer, a hint). An online match does not
// take boosters.
class IBoosterTarget {
 public:
  virtual ~IBoosterTarget() = default;
  virtual void ApplyBooster(shell::BoosterType boosterType) = 0;

  // The match manager as a booster target, or none when it does not take boosters.
  static IBoosterTarget* Of(match::GameMgr* manager);
};

}  // namespace progression

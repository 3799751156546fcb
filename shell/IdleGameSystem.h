#pragma once

#include "shell/GameSystem.h"

namespace shell {

// A scene root that holds the flags and fields with their defaults and starts
// nothing: what a board opened on its own, or a test, reads in place of the game's.
class IdleGameSystem : public GameSystem {
 public:
  void InitGame(bool) override {}
  void RetryGame() override {}
  void FinishGame() override {}
  void ExitLavaChallenge() override {}
  void FinishChallenge() override {}
  void ExitUnlockedContent() override {}
  void UpdateWinStreak() override {}
  int GetSessionWinStreak() const override { return 0; }
};

}  // namespace shell

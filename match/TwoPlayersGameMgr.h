#pragma once

#include "engine/scene/Ref.h"
#include "match/GameMgr.h"

namespace engine {
class GameObject;
}

namespace match {

// The match against the bot. Until the table, the seats and the turn loop
// exist, a match is a screen with a finish button that hands control back to
// the scene root, so the money room flow can be played end to end.
class TwoPlayersGameMgr : public GameMgr {
 public:
  static constexpr int PlayerIdBot = PlayerIdOpponent;

  engine::Ref<engine::GameObject> matchScreen;

  void Init() override;
  void TryRun() override;
  void UpdateScores() override;
  engine::Routine FinishCoroutine() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool IsPlaying() const { return _isPlaying; }

  // Level moves reported with the game-started event.
  static int LevelMoves(int level);

 private:
  bool _isPlaying = false;
};

}  // namespace match

#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "shell/GameSystem.h"

namespace match {
class GameMgr;
}  // namespace match

namespace scene {

// The scene root's component: owner of every manager of the scene. It brings
// them up in seven steps one frame apart, then starts, retries and finishes
// matches for the folders that ask through shell::GameSystem::Agent.
//   step 0  score, money room defaults, wallet
//   step 1  purchases, navigation bar, piece pools
//   step 2  coins, lives, gold and booster streaks
//   step 3  match managers and money room off, shop, table visual
//   step 4  effect pools, upgrade board, avatars
//   step 5  matchmaking, meta world, achievements, new visual
//   step 6  settings and sound, then the character choice (or the money room)
class GameSystemRoot : public shell::GameSystem {
 public:
  void InitGame(bool isPrivate) override;
  void RetryGame() override;
  void FinishGame() override;
  void ExitLavaChallenge() override;
  void FinishChallenge() override;
  void ExitUnlockedContent() override;
  // The hand screen with a stand per won ring, back to the money room when left;
  // false when there is no screen to show them on.
  bool OpenHandScreen(int parts);
  void UpdateWinStreak() override { ++_winStreak; }
  int GetSessionWinStreak() const override { return _winStreak; }

  // Frame on which each step of the staged start ran (-1 before), for the
  // boot's own checks and the scene tests.
  std::int64_t StepFrame(int step) const { return _stepFrames[static_cast<std::size_t>(step)]; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine InitCoroutine();
  void RunStep(int step);
  void InitPreGame();
  void OnCharacterSelected();
  void DestroyCurrentGameMgr();
  void StartGameMgr(const engine::Ref<match::GameMgr>& templateMgr, bool isPrivate);
  void ReInitMoneyRoom();
  int CompletedNewItemParts() const;
  // The build-the-level meta spends what the bot match just won (nothing after a loss).
  void OfferWinningsToMeta() const;

  int _winStreak = 0;
  std::int64_t _stepFrames[7] = {-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace scene

#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace match {

// The player's level (the number of the next offline match), the attempts at
// each level and the total losses, with the level-dependent rules of a match.
class LevelMgr : public engine::Component {
 public:
  static inline LevelMgr* Agent = nullptr;
  // The player's level, read through the running level manager; the first
  // level when there is none (a screen built on its own, a test).
  static int Current() { return Agent ? Agent->GetLevel() : 1; }

  static constexpr const char* LevelPref = "PlayerLevel";
  static constexpr const char* AttemptPref = "AttemptPref_";
  static constexpr const char* TotalLose = "TotalLose";

  int forceLevel = -1;

  virtual ~LevelMgr() = default;
  virtual int GetLevel() const;
  virtual bool IsDifficultyOn() const;
  virtual bool IsSpecialLevel() const { return false; }
  virtual int GetPlayersCnt() const { return PlayersCountFor(GetLevel()); }
  virtual int GetAttempt() const { return _attempt; }
  virtual void IncAttempt();
  virtual int GetFirstMovePlayerId() const { return FirstMovePlayerIdFor(GetLevel()); }
  virtual void IncLevel();
  virtual int GetInitialStackMult() const { return InitialStackMultFor(GetLevel()); }

  void UpdateTotalLose();
  int GetTotalLose() const;
  int GetFirstMovePlayerIdV3(int level) const {
    return FirstMovePlayerIdFor(level == -1 ? GetLevel() : level);
  }
  static std::string GetDispRevLevel(int levelId) { return std::to_string(levelId); }

  // The rules, for any level.
  static int InitialStackMultFor(int level);
  static int PlayersCountFor(int level);
  static int FirstMovePlayerIdFor(int level);
  // A damaged save (a level of 0 or below) would deal no pieces and start the
  // stacks at nothing; it is read as the first level instead.
  static int ReadStoredLevel(int stored);

  void Awake() override;
  void OnDestroy() override;

 private:
  static std::string AttemptKey(int level) { return AttemptPref + std::to_string(level); }
  void LoadAttempt();

  int _attempt = 0;
};

}  // namespace match

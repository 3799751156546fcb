#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/meta/MetaLevel.h"
#include "progression/rules/MetaPendingRewards.h"
#include "shell/pools/SimplePool.h"

namespace engine {
class Button;
class Canvas;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace progression {
class HandCustomizationMgr;
}

namespace progression::MetaLevel {

class MetaBuildButton;

// The build-the-level meta: the money of the last match buys build steps that
// fill a small scene, object after object; a full level pays its rewards and
// the screen scrolls on to the next one. The budget is the meta's own: building
// takes nothing from the net worth or the coins.
//
// States of the current level:
//   building     levelProgress below 1; presses of the build button spend the budget
//   completed    a step reached 1 (isLevelCompleted); the next note's arrival or the
//                debug key starts the transition
//   transition   isTransitioningToNextLevel: fireworks, the rewards saved as pending
//                together with the move to the next index, then handed out, then the
//                scroll to the next level
// A level completed while the meta is off keeps its progress at 1 until the next
// Init or ReInit moves on; its rewards are handed out then, without the show.
class MetaMgr : public engine::Component {
 public:
  static constexpr const char* LevelIndexKey = "CurrentMetaLevelIndex";
  static constexpr const char* ProgressKey = "CurrentMetaLevelProgress";
  static constexpr float ScrollDistance = 15;
  static constexpr float ScrollSeconds = 1;
  static constexpr float TransitionDelay = 3;
  static constexpr float EffectReturnDelay = 1;
  static constexpr float FillSeconds = 0.7f;
  static constexpr float NoteShrinkDelay = 0.5f;
  static constexpr int NotePoolSize = 20;
  static constexpr int EffectPoolSize = 20;
  static constexpr int FlyingCoins = 10;

  std::vector<engine::Color> transitionColors;
  std::string fillProp = "_Flow01";
  std::string transitionColor = "_TransitionColor";
  engine::Ref<MetaBuildButton> BuildButton;
  engine::Ref<engine::Button> leftBtn;
  engine::Ref<engine::Button> rightBtn;
  engine::Ref<engine::Transform> moneyPrefab;
  engine::Ref<engine::ParticleSystem> particlePrefab;
  engine::Ref<engine::Transform> levelsRoot;
  engine::Ref<engine::Transform> startPos;
  std::vector<engine::Ref<engine::ParticleSystem>> fireworkEffects;
  engine::Ref<engine::Transform> openedRingPlacement;
  engine::Ref<engine::Canvas> thisCanvas;
  engine::Ref<HandCustomizationMgr> handCustomizationMgr;
  // What a reward ring looks like while it is shown: a template with a
  // MetaRingLook, coloured for each ring's metal and gem.
  engine::Ref<engine::Transform> ringPrefab;
  float spawnInterval = 0.2f;
  float jumpPower = 2;
  float jumpTime = 1;
  float currentMoney = 1000;
  float fixedCostPerAction = 100;
  float percentPerMove = 0.5f;
  int currentLevelIndex = 0;
  int scrollIndex = 0;
  float levelProgress = 0;
  bool isLevelCompleted = false;
  bool isTransitioningToNextLevel = false;
  bool isScrolling = false;
  bool isBuilding = false;

  void Init();
  void ReInit(long long lastEarned);
  void SwipeToLeft();
  void SwipeToRight();
  void SetCanvasAsLast(bool isLast);
  void StartBuilding();

  void SpendMoney(float amount);
  void CheckLevelTransition();
  bool AreAllVisualsCompleted() const { return levelProgress >= 1; }
  bool IsValidLevelIndex(int index) const { return index >= 0 && index < static_cast<int>(_levels.size()); }
  int GetCurrentLevel() const;
  void AdvanceToNextLevel();
  void CompleteCurrentLevelDebug();

  // For the screen and its tests.
  int LevelCount() const { return static_cast<int>(_levels.size()); }
  const Level::MetaLevel* LevelAt(int index) const;
  int MapLevel(int index) const;
  float FillOf(int level, int object) const;
  MetaPendingRewards PendingRewards() const;
  bool IsInitialised() const { return _initialised; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildLevels();
  void ActivateLevel(int index);
  void ApplyProgress(int index);
  void UpdateAmountLabel();
  void RefreshButtons();
  void ShowArrows(bool shown);
  void SaveProgress();
  void MoveOnFromCompletedLevel();
  void GrantPendingRewards(bool withRings);
  bool TakeRingFromPending(int level, Level::MetaRing ring);
  void SavePending(const MetaPendingRewards& rewards);
  void BuildStep();
  void LaunchNote(int objectIndex);
  void OnNoteArrived(engine::Transform* note, int objectIndex);
  void CompleteLevel();
  void ShowRings(int completedLevel);
  engine::Routine BuildLoop();
  engine::Routine RetireBuildButton(float seconds);
  engine::Routine LevelTransition();
  void Scroll(int direction);
  bool MetaActive() const;

  std::vector<Level::MetaLevel> _levels;
  std::unique_ptr<shell::SimplePool<engine::Transform>> _notes;
  std::unique_ptr<shell::SimplePool<engine::ParticleSystem>> _effects;
  std::unique_ptr<shell::SimplePool<engine::Transform>> _rings;
  float _shownAmount = 0;
  bool _initialised = false;
};

}  // namespace progression::MetaLevel

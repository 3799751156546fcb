#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "match/slaps/FinishHimLvlLock.h"
#include "match/slaps/FinishHimMgr.h"

namespace match {

// The finish-him meter with level locks: the game level opens the first few
// labels (the current lock), the needle swings over the open ones only, at
// the same angular speed, and each label is marked "new" until it has been
// chosen once. Below game level 3 the slap is free (no video) and there is
// no skip.
class FinishHimMgrV2 : public FinishHimMgr {
 public:
  static constexpr int ANIMATIONS_V2_OFFSET = 10;
  static constexpr const char* SelectedPref = "FINISH_HIM_SLAP_SELECTED";
  static constexpr int kFreeBelowLevel = 3;
  static constexpr float kNoSkip = 1000000000.0f;

  engine::Ref<engine::Button> finishHimButtonNoAds;
  std::vector<engine::Ref<engine::GameObject>> newLevelOutputs;
  std::vector<engine::Ref<FinishHimLvlLock>> locks;
  engine::Ref<engine::Image> fillerCur;
  engine::Ref<engine::Image> fillerNext;
  // What a choice of each label reports.
  std::vector<int> slapVars;

  // The meter over the whole canvas, hidden: five labels behind three locks.
  static FinishHimMgrV2& Build(engine::World& world, engine::Transform& canvas);

  // `callback(value)` gets slapVars of the chosen label.
  void Init(int curGameLevel, bool isFemale, Callback callback, Fallback fallback);

  static bool SelectedSlap(int textId);
  static void SelectSlap(int textId);
  static std::string SelectedKey(int textId) { return SelectedPref + std::to_string(textId); }

  float MaxAngle() const { return _maxAngle; }
  float MinAngle() const { return _minAngle; }
  // The lock in force for the level given to Init (null when none is authored).
  const FinishHimLvlLock* CurrentLock() const { return _lock.Get(); }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  float SwingValue(float phase) const override;
  float SwingTime() const override;
  engine::Button* FinishButton() const override;
  void Report(int index) override;
  void Listen() override;

 private:
  void ApplyLock(int curGameLevel);
  void OnFree();

  float _maxAngle = 90.0f;
  float _minAngle = -2.0f;
  bool _free = false;
  bool _listeningFree = false;
  engine::Ref<FinishHimLvlLock> _lock;
};

}  // namespace match

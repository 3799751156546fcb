#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/rules/LavaChallengeRules.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace progression::LavaChallenge {

class LavaChallengeMgr;

// The challenge's entry on the money room. Whenever it is shown it takes one of
// its states (hidden below level 20, run active, cooldown, ready) and, once a
// second, checks it again: the run's time left counts down on it, and a run that
// runs out of time shows the timeout screen; the cooldown counts down to the next
// start.
class LavaChallengeButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> body;  // everything shown from level 20 on
  engine::Ref<engine::Label> coolDownText;
  engine::Ref<engine::GameObject> startObj;
  engine::Ref<engine::GameObject> notification;

  void Init(LavaChallengeMgr& manager);
  LavaChallengeRules::EntryState CurrentState() const { return _state; }

  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  LavaChallengeRules::EntryState Apply();
  engine::Routine Tick();
  std::int64_t RunTimeLeft() const;
  void WriteRunTime();

  engine::Ref<LavaChallengeMgr> _manager;
  LavaChallengeRules::EntryState _state = LavaChallengeRules::EntryState::Hidden;
};

}  // namespace progression::LavaChallenge

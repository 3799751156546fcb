#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace progression::Tessivar {

class RaceSystem;
class StreakSystem;

// The live-ops hub: the events the game raises after a match (onWin, onLose)
// and when the event screen opens or closes (onDisplayRace, onHideRace), and
// the set-up of its features. The order of Init fixes the order of the
// handlers: on a result the race takes its step with the multiplier of
// before the result, and only then does the streak change.
class TessivarGameplay : public engine::Component {
 public:
  // The hub of the scene, for the start-up that sets it up.
  static inline TessivarGameplay* Instance = nullptr;

  static inline engine::Event<> onWin;
  static inline engine::Event<> onLose;
  static inline engine::Event<> onDisplayRace;
  static inline engine::Event<> onHideRace;
  static inline engine::Event<> onFinishRace;
  static inline engine::Event<> onStartRace;

  engine::Ref<RaceSystem> _raceSystem;
  engine::Ref<StreakSystem> _streakSystem;

  // The hub under `parent` with the race (values from assets/race.json) and
  // the streak, and the race's screen (off) over the screens under `canvas`.
  static TessivarGameplay& Build(engine::World& world, engine::Transform* parent, engine::Transform& canvas);

  // The streak multiplier's whole part.
  static int bonus();

  // Once per run; a second call changes nothing.
  void Init();
  bool IsInitialised() const { return _isInit; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool _isInit = false;
};

}  // namespace progression::Tessivar

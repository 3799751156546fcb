#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace shell {
class PartsPool;
}

namespace progression {

class HandCustomizationModel;
class HandCustomizationTouchTrack;

// The hand screen's one-finger input, every frame while running:
//   idle, first touch armed -> a touch over a liftable ring (on the hand first,
//   then on a stand) starts a drag -> every held frame moves it -> release ends it
//   -> idle, armed again. A touch that begins over nothing spends the first touch
//   until it is released: sliding onto a ring does not lift it.
class HandCustomizationTouchTracker : public engine::Component {
 public:
  engine::Ref<shell::PartsPool> TouchTracksPool;
  engine::Ref<HandCustomizationTouchTrack> _currentTouchTrack;
  bool _isRunning = false;
  bool _isFirstTouch = false;
  // The shadow beam lent to each drag.
  engine::Ref<engine::GameObject> projection;
  engine::Ref<progression::HandCustomizationModel> HandCustomizationModel;

  void Init();
  void Run();
  void Stop() { _isRunning = false; }
  bool IsTouchActive() const;
  void HandleTouchMove(engine::Vector2 pos);
  void HandleTouchRelease();

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  template <typename Track>
  void StartDrag(engine::Vector2 pos);
};

}  // namespace progression

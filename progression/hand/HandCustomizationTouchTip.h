#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace progression {

class HandCustomizationMgr;

// The hint finger of the hand screen:
//   waiting (1 s, hidden) -> a move exists: shown, running from the ring to the spot
//   once every 1.5 s -> no move any more: hidden, waiting again.
// Its two ends are found when the wait runs out and stay fixed while it shows. This
// object's rectangle spans the screen; the finger image moves inside it.
class HandCustomizationTouchTip : public engine::Component {
 public:
  static constexpr float WaitSeconds = 1.0f;
  static constexpr float CycleSeconds = 1.5f;

  float _tl = 1.0f;
  engine::Ref<engine::RectTransform> touchImage;
  engine::Vector2 _p1;
  engine::Vector2 _p2;
  float _tipT = 0.0f;
  engine::Ref<progression::HandCustomizationMgr> HandCustomizationMgr;

  void Init();
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Vector2 ToLocal(engine::Vector2 viewport) const;
  void Pose();
};

}  // namespace progression

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace progression {

// A button at the hand screen's right edge that claims a complete collectible ring.
// It waits just outside the edge (x 150) and slides in to x -120 in 0.4 s, once per
// reset; a click claims its ring and puts the button back outside.
class HandCustomizationRingClaimButton : public engine::Component {
 public:
  static constexpr float OutX = 150.0f;
  static constexpr float InX = -120.0f;
  static constexpr float SlideSeconds = 0.4f;
  static constexpr const char* SpecialRingClaimedPref = "SpecialRingClaimedPref";

  engine::Ref<engine::Button> handler;
  int ringId = 0;

  // Outside the edge, ready to slide in again.
  void PreInit();
  // Slides in, once after each PreInit.
  void Init();
  bool IsInited() const { return _isInited; }

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnClick();
  bool _isInited = false;
};

}  // namespace progression

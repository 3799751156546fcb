#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace progression {

// A ring's name rising over the screen: its font grows to 60 in 0.3 s, then it
// rises 300 units a second, fades out from 0.9 s and is gone at 1.1 s.
class HandCustomizationMessage : public engine::Component {
 public:
  static constexpr float GrowSeconds = 0.3f;
  static constexpr float FontSize = 60.0f;
  static constexpr float RiseSpeed = 300.0f;
  static constexpr float FadeFrom = 0.9f;
  static constexpr float LifeSeconds = 1.1f;

  float _tl = 0.0f;
  engine::Vector2 _initialPos;

  void Init(const std::string& message);
  void UpdateStats();
  void Update() override;
};

}  // namespace progression

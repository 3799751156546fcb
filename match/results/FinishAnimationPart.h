#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace match {

// One confetti piece: flies in a straight line from a lower corner, turning
// at a tenth of its speed, and switches itself off after 2 s.
class FinishAnimationPart : public engine::Component {
 public:
  static constexpr float LifeSeconds = 2.0f;

  float _tl = 0.0f;
  float _power = 0.0f;
  float _angle = 0.0f;
  std::int32_t _dir = 1;

  // dir +1 flies to the right, -1 to the left.
  void Init(int dir);

  void Update() override;
};

}  // namespace match

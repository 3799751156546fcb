/*
 * Holds the settings of an animation step as plain data, with a default for each field, so code
 * that fills one in sets only what differs.
 */
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace shell {

// The numbers are written out, so reordering the names does not change them.
enum class AnimationType : std::int32_t {
  Scale = 0,
  Position = 1,
  Fade = 2,
  Rotate = 3,
  PunchScale = 4,
  PunchRotation = 5,
  PunchPosition = 6,
};

// One step of a UIAnimation: what it animates, from where to where.
struct AnimatedProperties {
  // The field has the same name as its type, so the type is qualified with shell:: to keep the two
  // apart.
  shell::AnimationType AnimationType = shell::AnimationType::Scale;
  engine::Ease EaseType = engine::Ease::Linear;
  int LoopCount = 1;
  float LoopDelay = 0;
  engine::LoopType LoopType = engine::LoopType::Restart;
  engine::Vector3 positionStart{};
  // Matches the default scaleEnd, so an untouched scale step changes nothing, while fade runs from
  // 0 to 1 by default.
  engine::Vector3 scaleStart{1, 1, 1};
  engine::Vector3 startRotation{};
  float fadeStart = 0;
  engine::Vector3 punchScaleStart{1, 1, 1};
  engine::Vector3 punchPositionStart{};
  engine::Vector3 punchRotationStart{};
  engine::Vector3 scaleEnd{1, 1, 1};
  engine::Vector3 positionEnd{};
  float fadeEnd = 1;
  engine::Vector3 endRotation{};
  engine::Vector3 punchScaleEnd{};
  engine::Vector3 punchPositionEnd{};
  engine::Vector3 punchRotationEnd{};
  bool useShortestRotation = false;
  float punchScaleElasticity = 1;
  int punchScaleVibration = 10;
  float punchRotationElasticity = 1;
  int punchRotationVibration = 10;
  float punchPositionElasticity = 1;
  int punchPositionVibration = 10;
};

}  // namespace shell

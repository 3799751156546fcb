#pragma once

#include "engine/scene/Component.h"

namespace progression::Tessivar {

// What the live-ops hub sets up: the race and the win streak.
class TessivarGameplayFeature : public engine::Component {
 protected:
  TessivarGameplayFeature() = default;
  TessivarGameplayFeature(const TessivarGameplayFeature&) = default;
};

}  // namespace progression::Tessivar

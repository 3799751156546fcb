#pragma once

namespace engine {

enum class LightType { Directional, Point, Spot };

}  // namespace engine

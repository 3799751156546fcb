/*
 * Plain enums for a light's kind and its shadow style.
 */
#pragma once

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

}  // namespace engine

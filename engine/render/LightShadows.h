#pragma once

namespace engine {

// The shadows a light casts.
enum class LightShadows { None, Hard, Soft };

}  // namespace engine

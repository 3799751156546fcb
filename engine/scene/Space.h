#pragma once

namespace engine {

// Frame of reference of Transform::Translate / Rotate.
enum class Space { World, Self };

}  // namespace engine

#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
class World;
}  // namespace engine

namespace progression::MetaLevel {

// The meta's authored scene: six small levels of islands, houses, cars and
// props, the flying note, the arrival effect, the fireworks and the shown ring.
struct MetaLevelsBuild {
  struct Built {
    engine::Transform& levelsRoot;
    engine::Transform& note;
    engine::ParticleSystem& effect;
    std::vector<engine::Ref<engine::ParticleSystem>> fireworks;
    engine::Transform& ringPlacement;
    engine::Transform& ring;
  };
  static Built Build(engine::World& world, engine::Transform& parent, engine::Vector3 place);
  // The colour of each kind of object: small props, cars and houses, islands.
  static std::vector<engine::Color> TypeColors();
};

}  // namespace progression::MetaLevel

#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace online {

class StatsVisual;

// The rating badge of the online result screens: the rank's name, the level's bar and
// the win-streak tag, large enough to be read across the screen. The arrow keys of the
// badge stay off here: a result screen changes the rating only through its booking.
StatsVisual& BuildResultBadge(engine::World& world, engine::Transform& parent, engine::Vector2 at);

}  // namespace online

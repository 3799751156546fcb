#pragma once

namespace engine {
class World;
}

namespace app {

// Opens the player's saved data for `world` (the preferences, the secure store and
// the platform's files). False, with the reason logged, when the preferences cannot
// be used; a platform file that cannot be is only a warning.
bool OpenSavedData(engine::World& world);

}  // namespace app

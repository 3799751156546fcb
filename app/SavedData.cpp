/*
 * Opens the preferences first and returns false at once if that fails; only then is the platform
 * folder tried, and its failure is logged without changing the result.
 */
#include "app/SavedData.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "platform/PlatformDataFolder.h"

namespace app {

bool OpenSavedData(engine::World& world) {
  if (const auto opened = world.System<engine::Prefs>().OpenDataFolder(); !opened.ok()) {
    engine::Log::Error("Saved data not opened: " + opened.error().message);
    return false;
  }
  if (const auto opened = platform::PlatformDataFolder::Open(); !opened.ok()) {
    engine::Log::Warning("Platform data not opened: " + opened.error().message);
  }
  return true;
}

}  // namespace app

#pragma once

#include "base/Result.h"

namespace platform {

// Like the engine's stores, the platform stand-ins keep everything in memory
// until the game opens the player's data folder, so tests and tools never
// touch it. Open() moves them onto engine::DataFolder::Path(): the SDK reads
// remote-config.json and appends to analytics.jsonl there, the custom events
// go to the same analytics.jsonl, the quick actions to quick-actions.json,
// achievements and leaderboards to game-services.json.
class PlatformDataFolder {
 public:
  static base::Status Open();
};

}  // namespace platform

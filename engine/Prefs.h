#pragma once

#include <memory>

#include "engine/PrefsStore.h"
#include "engine/Result.h"
#include "engine/SecureStore.h"
#include "engine/WorldSystem.h"

namespace engine {

// The stores a world saves into: the preferences store and the secure store.
// A per-world system (world.System<Prefs>()), so that several worlds in one
// process keep apart. Both stores start in memory, so tests and tools never
// touch the player's data; the game opens the real ones with
// OpenDataFolder() at start-up. Unsaved preferences are committed when the
// world ends.
class Prefs : public WorldSystem {
 public:
  Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs() override;

  // The stores of the world whose frame is running, or the process's own
  // when no world is current.
  static Prefs& Current();

  PrefsStore& Store() { return *store_; }
  SecureStore& Secure() { return *secure_; }

  void Use(std::shared_ptr<PrefsStore> store, std::shared_ptr<SecureStore> secure);
  // Opens "prefs.db" and the secure store in DataFolder::Path(). On an error
  // the stores in use stay as they are and the files are left untouched.
  Status OpenDataFolder();

  // Commits unsaved preferences; called when the application quits.
  void OnApplicationQuit();

 private:
  std::shared_ptr<PrefsStore> store_;
  std::shared_ptr<SecureStore> secure_;
};

}  // namespace engine

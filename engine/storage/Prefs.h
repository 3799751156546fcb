#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/Result.h"
#include "engine/scene/WorldSystem.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SecureStore.h"

namespace engine {

// The stores a world saves into: the preferences store and the secure store.
// A per-world system (world.System<Prefs>()), so that several worlds in one
// process keep apart. Both stores start in memory, so tests and tools never
// touch the player's data; the game opens the real ones with
// OpenDataFolder() at start-up. Unsaved preferences are committed when the
// world ends. Threads that run no world (worker threads, plug-in callbacks)
// reach the stores the game opened last through Current(), so what they
// write is never lost in a store of their own.
class Prefs : public WorldSystem {
 public:
  Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs() override;

  // The stores of the world whose frame is running, or the process's own
  // when no world is current.
  static Prefs& Current();

  PrefsStore& Store();
  SecureStore& Secure();

  void Use(std::shared_ptr<PrefsStore> store, std::shared_ptr<SecureStore> secure);
  // Opens "prefs.db" and the secure store in DataFolder::Path(). On an error
  // the stores in use stay as they are and the files are left untouched.
  base::Status OpenDataFolder();

  // Commits unsaved preferences; called when the application quits.
  void OnApplicationQuit();

 private:
  static Prefs& Process();

  mutable std::mutex mutex_;
  std::shared_ptr<PrefsStore> store_;
  std::shared_ptr<SecureStore> secure_;
  // Replaced stores stay alive with the Prefs: another thread may still be
  // using one.
  std::vector<std::shared_ptr<void>> retired_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Result.h"
#include "engine/scene/WorldSystem.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SecureStore.h"
#include "engine/storage/StorageFailures.h"

namespace engine {

// The stores a world saves into: the preferences store and the secure store.
// A per-world system (world.System<Prefs>()), so that several worlds in one
// process keep apart. Both stores start in memory, so tests and tools never
// touch the player's data; the game opens the real ones with
// OpenDataFolder() at start-up. Unsaved preferences are committed when the
// world ends. Threads that run no world (worker threads, plug-in callbacks)
// reach the stores the game opened last through Current(), so what they
// write is never lost in a store of their own. Failures of either store to
// keep a write are passed on to Failures(), whichever store is in use.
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
  // Opens "prefs.db" and the secure store in DataFolder::Path(). When the
  // preferences cannot be used, the error names the file, says why in plain
  // words and how to start fresh; the stores in use stay as they are and no
  // file is touched. A secure store that cannot be used does not hold back
  // intact preferences: it stands aside (its reads and writes fail with the
  // reason, reported to Failures()) and the call succeeds.
  base::Status OpenDataFolder();

  StorageFailures& Failures() { return failures_; }

  // Commits unsaved preferences; called when the application quits.
  void OnApplicationQuit();

 private:
  static Prefs& Process();
  void Unsubscribe();

  mutable std::mutex mutex_;
  std::shared_ptr<PrefsStore> store_;
  std::shared_ptr<SecureStore> secure_;
  // Replaced stores stay alive with the Prefs: another thread may still be
  // using one.
  std::vector<std::shared_ptr<void>> retired_;
  StorageFailures failures_;
  std::uint64_t storeToken_ = 0;
  std::uint64_t secureToken_ = 0;
};

}  // namespace engine

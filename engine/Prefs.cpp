/*
 * Holds a world's two stores, in memory until replaced, and saves preferences on quitting or
 * destruction.
 */
#include "engine/Prefs.h"

#include "engine/DataFolder.h"
#include "engine/World.h"

namespace engine {

Prefs::Prefs() : store_(PrefsStore::InMemory()), secure_(SecureStore::InMemory()) {}

Prefs::~Prefs() { OnApplicationQuit(); }

Prefs& Prefs::Current() {
  if (World* world = World::Current()) return world->System<Prefs>();
  // Shared by callers outside any world and created on first use.
  static Prefs process;
  return process;
}

void Prefs::Use(std::shared_ptr<PrefsStore> store, std::shared_ptr<SecureStore> secure) {
  // A null argument keeps the store in use.
  if (store) store_ = std::move(store);
  if (secure) secure_ = std::move(secure);
}

Status Prefs::OpenDataFolder() {
  auto folder = DataFolder::Ensure();
  if (!folder) return folder.error();
  auto store = PrefsStore::Open(folder.value() / "prefs.db");
  if (!store) return store.error();
  auto secure = SecureStore::Open(folder.value());
  if (!secure) return secure.error();
  // Reached only when both opened, so a failure never swaps just one.
  Use(std::move(store).value(), std::move(secure).value());
  return Status::Ok();
}

void Prefs::OnApplicationQuit() {
  if (store_) store_->Save();
}

}  // namespace engine

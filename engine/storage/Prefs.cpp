#include "engine/storage/Prefs.h"

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

namespace engine {

Prefs::Prefs() : store_(PrefsStore::InMemory()), secure_(SecureStore::InMemory()) {}

Prefs::~Prefs() { OnApplicationQuit(); }

Prefs& Prefs::Process() {
  static Prefs process;
  return process;
}

Prefs& Prefs::Current() {
  if (World* world = World::Current()) return world->System<Prefs>();
  return Process();
}

PrefsStore& Prefs::Store() {
  std::lock_guard lock(mutex_);
  return *store_;
}

SecureStore& Prefs::Secure() {
  std::lock_guard lock(mutex_);
  return *secure_;
}

void Prefs::Use(std::shared_ptr<PrefsStore> store, std::shared_ptr<SecureStore> secure) {
  std::lock_guard lock(mutex_);
  if (store) {
    retired_.push_back(std::move(store_));
    store_ = std::move(store);
  }
  if (secure) {
    retired_.push_back(std::move(secure_));
    secure_ = std::move(secure);
  }
}

base::Status Prefs::OpenDataFolder() {
  auto folder = DataFolder::Ensure();
  if (!folder) return folder.error();
  auto store = PrefsStore::Open(folder.value() / "prefs.db");
  if (!store) return store.error();
  auto secure = SecureStore::Open(folder.value());
  if (!secure) return secure.error();
  std::shared_ptr<PrefsStore> opened = std::move(store).value();
  std::shared_ptr<SecureStore> openedSecure = std::move(secure).value();
  Use(opened, openedSecure);
  if (this != &Process()) Process().Use(std::move(opened), std::move(openedSecure));
  return base::Status::Ok();
}

void Prefs::OnApplicationQuit() { Store().Save(); }

}  // namespace engine

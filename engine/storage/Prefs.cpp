/*
 * Ties a world to the pair of stores it saves into and passes their failures on to one list of
 * listeners. A Prefs starts on in-memory stores; OpenDataFolder() opens the ones on disk and hands
 * them to Use(), for this object and for the process-wide Prefs that serves threads without a
 * world, so both then share the same stores. The mutex guards the swap of the pointers, not the
 * stores themselves.
 */
#include "engine/storage/Prefs.h"

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// What to tell the player about saved data that cannot be used.
// A data folder named by mistake after a file (or a device) is told apart, so the
// advice does not send the player looking for a folder.
base::Error Advice(const std::filesystem::path& folder, const std::string& problem) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  // With /tmp/save a regular file, the text says "/tmp/save is a file, not a folder" and the
  // underlying problem is dropped. A path that is missing or cannot be examined falls through to
  // the general advice.
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    const bool file = std::filesystem::is_regular_file(status);
    return base::Error{"Saved data cannot be used: " + folder.string() +
                       (file ? " is a file, not a folder" : " is not a folder") +
                       ". Nothing was deleted. Move the " + (file ? "file" : "entry") + " " +
                       folder.string() + " aside, or " + DataFolder::OtherFolderHint() + "."};
  }
  return base::Error{"Saved data cannot be used: " + problem +
                     ". Nothing was deleted. To start fresh, move the folder " + folder.string() +
                     " aside, or " + DataFolder::OtherFolderHint() + "."};
}

}  // namespace

Prefs::Prefs() { Use(PrefsStore::InMemory(), SecureStore::InMemory()); }

Prefs::~Prefs() {
  // Saves before unsubscribing, so a failure of this last save still reaches failures_. The stores
  // may outlive this object, being shared with Process(), so the callbacks that hold its address
  // must then go.
  OnApplicationQuit();
  Unsubscribe();
}

void Prefs::Unsubscribe() {
  std::lock_guard lock(mutex_);
  if (store_) store_->Failures().Unsubscribe(storeToken_);
  if (secure_) secure_->Failures().Unsubscribe(secureToken_);
}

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
  const auto forward = [this](const base::Error& error) { failures_.Report(error); };
  std::lock_guard lock(mutex_);
  if (store) {
    if (store_) {
      store_->Failures().Unsubscribe(storeToken_);
      // The shared_ptr<void> still runs the store's own destructor, so changes pending in a
      // replaced PrefsStore are committed when its last owner goes.
      retired_.push_back(std::move(store_));
    }
    storeToken_ = store->Failures().Subscribe(forward);
    store_ = std::move(store);
  }
  if (secure) {
    if (secure_) {
      secure_->Failures().Unsubscribe(secureToken_);
      retired_.push_back(std::move(secure_));
    }
    secureToken_ = secure->Failures().Subscribe(forward);
    secure_ = std::move(secure);
  }
}

base::Status Prefs::OpenDataFolder() {
  auto folder = DataFolder::Ensure();
  if (!folder) return Advice(DataFolder::Path(), folder.error().message);
  auto store = PrefsStore::Open(folder.value() / "prefs.db");
  if (!store) return Advice(folder.value(), store.error().message);
  std::shared_ptr<PrefsStore> opened = std::move(store).value();
  auto secure = SecureStore::Open(folder.value());
  const std::optional<base::Error> secureProblem =
      secure ? std::nullopt : std::optional<base::Error>(Advice(folder.value(), secure.error().message));
  std::shared_ptr<SecureStore> openedSecure =
      secure ? std::move(secure).value() : SecureStore::Unusable(*secureProblem);
  Use(opened, openedSecure);
  // On the process's own Prefs the swap is already done; a second one would retire the stores just
  // put in use.
  if (this != &Process()) Process().Use(std::move(opened), std::move(openedSecure));
  if (secureProblem) {
    Log::Error(secureProblem->message, "Storage");
    failures_.Report(*secureProblem);
  }
  return base::Status::Ok();
}

// Saved values: the store takes every write and reports a failed save to the player itself.
void Prefs::OnApplicationQuit() { Store().Save().IgnoreError(); }

}  // namespace engine

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/storage/StorageFailures.h"

namespace engine {

// Texts by key, kept encrypted on disk under a random per-install key that
// only the user can read. Writes are durable when the call returns. Errors
// come back as values so that callers can tell "missing" (an empty text)
// from "unreadable" (an Error); a write that fails is also reported to
// Failures(). Values never appear in error messages.
class SecureStore {
 public:
  // Opens the store in `folder`: the key file "secure.key" (mode 0600,
  // created with a fresh random key on a first run) and the database
  // "secure.db". A store whose key is missing, damaged or not the one its
  // entries were sealed under is refused with a clear error and left as it is:
  // a fresh key would make the sealed balance unreadable for good.
  static base::Result<std::unique_ptr<SecureStore>> Open(const std::filesystem::path& folder);
  // A store kept in memory only, for tests.
  static std::unique_ptr<SecureStore> InMemory();
  // A store that cannot be used: every read and write fails with `why`. It
  // stands in for a broken store so that the rest of the saved data still works.
  static std::unique_ptr<SecureStore> Unusable(base::Error why);

  SecureStore() = default;
  SecureStore(const SecureStore&) = delete;
  SecureStore& operator=(const SecureStore&) = delete;
  virtual ~SecureStore() = default;

  // The stored text, or the empty text when the key is missing.
  base::Result<std::string> Get(std::string_view key) { return Read(key); }
  base::Status Set(std::string_view key, std::string_view value) { return Reported(Write(key, value)); }
  base::Status Delete(std::string_view key) { return Reported(Erase(key)); }

  StorageFailures& Failures() { return failures_; }

  // Test aid of the in-memory store: while set, every call fails.
  virtual void SimulateFailure(bool fail) { (void)fail; }

 protected:
  virtual base::Result<std::string> Read(std::string_view key) = 0;
  virtual base::Status Write(std::string_view key, std::string_view value) = 0;
  virtual base::Status Erase(std::string_view key) = 0;

 private:
  base::Status Reported(base::Status status) {
    if (!status) failures_.Report(status.error());
    return status;
  }

  StorageFailures failures_;
};

}  // namespace engine

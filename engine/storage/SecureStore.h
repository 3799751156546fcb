#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace engine {

// Texts by key, kept encrypted on disk under a random per-install key that
// only the user can read. Writes are durable when the call returns. Errors
// come back as values so that callers can tell "missing" (an empty text)
// from "unreadable" (an Error). Values never appear in error messages.
class SecureStore {
 public:
  // Opens the store in `folder`: the key file "secure.key" (mode 0600,
  // created with a fresh random key when missing) and the database
  // "secure.db".
  static base::Result<std::unique_ptr<SecureStore>> Open(const std::filesystem::path& folder);
  // A store kept in memory only, for tests.
  static std::unique_ptr<SecureStore> InMemory();

  virtual ~SecureStore() = default;

  // The stored text, or the empty text when the key is missing.
  virtual base::Result<std::string> Get(std::string_view key) = 0;
  virtual base::Status Set(std::string_view key, std::string_view value) = 0;
  virtual base::Status Delete(std::string_view key) = 0;

  // Test aid of the in-memory store: while set, every call fails.
  virtual void SimulateFailure(bool fail) { (void)fail; }
};

}  // namespace engine

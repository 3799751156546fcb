#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace engine {

// Failures of a store to keep what the game gave it (a save, a secure write),
// announced so that the player can be told that progress is not being kept.
// Reports may come from any thread; listeners run on the reporting thread, so
// they only note the failure and let the main thread show it.
class StorageFailures {
 public:
  using Listener = std::function<void(const base::Error&)>;

  // Returns a token for Unsubscribe; 0 is never handed out.
  std::uint64_t Subscribe(Listener listener);
  void Unsubscribe(std::uint64_t token);
  void Report(const base::Error& error);
  // The first failure reported, for a listener that subscribes late.
  std::optional<base::Error> First() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> listeners_;
  std::uint64_t lastToken_ = 0;
  std::optional<base::Error> first_;
};

}  // namespace engine

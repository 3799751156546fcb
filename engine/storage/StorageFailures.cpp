/*
 * Keeps the first failure and passes each report to the listeners subscribed at that moment, with
 * one mutex guarding the list, the token counter and the first error.
 */
#include "engine/storage/StorageFailures.h"

#include <algorithm>
#include <memory>

namespace engine {

std::uint64_t StorageFailures::Subscribe(Listener listener) {
  std::lock_guard lock(mutex_);
  listeners_.emplace_back(++lastToken_, std::make_shared<Listener>(std::move(listener)));
  return lastToken_;
}

void StorageFailures::Unsubscribe(std::uint64_t token) {
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void StorageFailures::Report(const base::Error& error) {
  std::vector<std::shared_ptr<Listener>> listeners;
  {
    std::lock_guard lock(mutex_);
    if (!first_) first_ = error;
    // The shared pointers copied here keep a listener callable after the lock is dropped, even if
    // it is unsubscribed meanwhile.
    for (const auto& [token, listener] : listeners_) listeners.push_back(listener);
  }
  // Outside the lock: a listener may subscribe or unsubscribe.
  for (const auto& listener : listeners) (*listener)(error);
}

std::optional<base::Error> StorageFailures::First() const {
  std::lock_guard lock(mutex_);
  return first_;
}

}  // namespace engine

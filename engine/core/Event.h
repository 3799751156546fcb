#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription of an Event; 0 is never handed out.
using EventToken = std::uint64_t;

// A multicast event. Handlers run in subscription order. Handlers may subscribe and
// unsubscribe (themselves or others) while the event is raised: an unsubscribed handler is
// not called any more, a handler added during a raise first runs at the next raise.
// Nested raises are allowed.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // `owner` lets a whole object drop its handlers at once with UnsubscribeOwner.
  EventToken Subscribe(Handler handler, const void* owner = nullptr) {
    const EventToken token = ++lastToken_;
    entries_.push_back({token, owner, std::make_unique<Handler>(std::move(handler))});
    return token;
  }

  bool Unsubscribe(EventToken token) {
    for (Entry& e : entries_) {
      if (e.token == token && e.handler) {
        e.handler.reset();
        CompactUnlessRaising();
        return true;
      }
    }
    return false;
  }

  std::size_t UnsubscribeOwner(const void* owner) {
    std::size_t removed = 0;
    for (Entry& e : entries_) {
      if (e.owner == owner && e.handler) e.handler.reset(), ++removed;
    }
    CompactUnlessRaising();
    return removed;
  }

  void Clear() {
    for (Entry& e : entries_) e.handler.reset();
    CompactUnlessRaising();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Keep the handler alive even if it unsubscribes itself while running.
      std::shared_ptr<Handler> h = entries_[i].handler;
      if (h) (*h)(args...);
    }
    if (--raising_ == 0) Compact();
  }

  void operator()(Args... args) { Raise(args...); }

  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handler != nullptr; }));
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    EventToken token;
    const void* owner;
    std::shared_ptr<Handler> handler;
  };

  void CompactUnlessRaising() {
    if (raising_ == 0) Compact();
  }

  void Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handler == nullptr; }),
        entries_.end());
  }

  std::vector<Entry> entries_;
  EventToken lastToken_ = 0;
  int raising_ = 0;
};

}  // namespace engine

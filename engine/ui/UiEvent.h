#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {

// The listener list of a widget (a button's click, a toggle's change). Unlike Event it can
// be copied, so widgets can be instantiated from templates: a copy starts with no
// listeners, since the original's listeners belong to the original's owners.
template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  EventToken AddListener(std::function<void(Args...)> listener, const void* owner = nullptr) {
    return event_.Subscribe(std::move(listener), owner);
  }
  bool RemoveListener(EventToken token) { return event_.Unsubscribe(token); }
  std::size_t RemoveListeners(const void* owner) { return event_.UnsubscribeOwner(owner); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) { event_.Raise(args...); }
  std::size_t ListenerCount() const { return event_.Count(); }

 private:
  Event<Args...> event_;
};

}  // namespace engine

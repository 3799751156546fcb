#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// Weak handle to a game object or component. Reads as empty once the target has been
// destroyed (at the end of the frame in which Destroy was called). Keep these, not raw
// pointers, across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : anchor_(target ? target->anchor() : nullptr), ptr_(target) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : anchor_(other.anchor_), ptr_(other.ptr_) {}

  T* Get() const { return anchor_ && anchor_->target ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

  // Same target (two empty handles are equal, whatever they pointed at).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return Get() == o.Get();
  }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<ObjectAnchor> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace engine

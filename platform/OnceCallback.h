#pragma once

#include <functional>
#include <utility>

namespace platform {

// A completion that runs at most once: later calls do nothing. Adverts and
// purchases promise their callers a single answer, whatever path ends them.
template <typename... Args>
class OnceCallback {
 public:
  OnceCallback() = default;
  explicit OnceCallback(std::function<void(Args...)> fn) : fn_(std::move(fn)) {}

  void operator()(Args... args) {
    if (!fn_) return;
    auto fn = std::exchange(fn_, nullptr);
    fn(std::forward<Args>(args)...);
  }

  bool Pending() const { return static_cast<bool>(fn_); }

 private:
  std::function<void(Args...)> fn_;
};

}  // namespace platform

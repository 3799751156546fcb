#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Flat list of components called every frame. Removal leaves a hole that is closed after
// the pass, so components may be added and removed while the list runs; ones added during
// a pass are first called in the next one.
class UpdateList {
 public:
  explicit UpdateList(int Component::*slot) : slot_(slot) {}

  void Add(Component& c);
  void Remove(Component& c);
  template <class Fn>
  void Run(Fn&& fn) {
    running_ = true;
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Component* c = items_[i]) fn(*c);
    }
    running_ = false;
    if (holes_ > 0) Compact();
  }
  std::size_t size() const { return items_.size() - holes_; }

 private:
  void Compact();

  int Component::*slot_;
  std::vector<Component*> items_;
  std::size_t holes_ = 0;
  bool running_ = false;
};

}  // namespace engine

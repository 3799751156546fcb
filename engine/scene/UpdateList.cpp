#include "engine/scene/UpdateList.h"

#include "engine/scene/Component.h"

namespace engine {

void UpdateList::Add(Component& c) {
  if (c.*slot_ >= 0) return;
  c.*slot_ = static_cast<int>(items_.size());
  items_.push_back(&c);
}

void UpdateList::Remove(Component& c) {
  const int slot = c.*slot_;
  if (slot < 0) return;
  items_[static_cast<std::size_t>(slot)] = nullptr;
  c.*slot_ = -1;
  ++holes_;
  if (!running_ && holes_ > items_.size() / 2) Compact();
}

void UpdateList::Compact() {
  std::size_t w = 0;
  for (Component* c : items_) {
    if (!c) continue;
    c->*slot_ = static_cast<int>(w);
    items_[w++] = c;
  }
  items_.resize(w);
  holes_ = 0;
}

}  // namespace engine

#pragma once

#include <unordered_map>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// During Instantiate: which copy was made of each object and component of the original
// tree. Components use it in RemapReferences to point their handles at the copies.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }

  // The copy of `original`, or null when it was not part of the copied tree.
  template <class T>
  T* Find(const T* original) const {
    const auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : dynamic_cast<T*>(it->second);
  }

  // Points `ref` at the copy of its target when the target was copied; else leaves it.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* copy = Find<T>(ref.Get())) ref = Ref<T>(copy);
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace shell {

// A pool of copies of one template component's object: free objects wait
// inactive in a first-in-first-out queue, handed-out ones are active. It grows
// by one whenever it runs dry and never destroys anything; objects destroyed
// by others are skipped. Returning an object that is not handed out (twice,
// or from another pool) is ignored, so no object ever reaches two users.
template <class T>
class SimplePool {
 public:
  SimplePool(T& templateObject, int size, engine::Transform* parentTransform)
      : templateObject_(templateObject), parent(parentTransform), initialSize(size) {
    for (int i = 0; i < size; ++i) CreateObject();
  }

  // A new inactive copy at the back of the queue; null once the template is gone.
  T* CreateObject() {
    T* source = templateObject_.Get();
    if (source == nullptr) return nullptr;
    T& copy = source->gameObject().world().Instantiate(*source, parent.Get());
    copy.transform().SetRotation(source->transform().rotation());
    copy.gameObject().SetActive(false);
    pool.emplace_back(copy);
    return &copy;
  }

  // A live object, active, at `position`. The all-zero quaternion stands for
  // "the template's rotation".
  T* Get(engine::Vector3 position, engine::Quaternion rotation) {
    T* object = TakeLive();
    if (object == nullptr && CreateObject() != nullptr) object = TakeLive();
    if (object == nullptr) return nullptr;
    object->transform().SetPosition(position);
    const bool noRotation =
        rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 0.0f;
    if (noRotation && templateObject_) rotation = templateObject_->transform().rotation();
    if (!noRotation || templateObject_) object->transform().SetRotation(rotation);
    object->gameObject().SetActive(true);
    activeObjects.emplace_back(*object);
    return object;
  }

  // Deactivates a handed-out object and queues it last; it keeps its parent.
  void Return(T* obj) {
    if (obj == nullptr || obj->IsDestroyRequested()) return;
    const auto found = std::find_if(activeObjects.begin(), activeObjects.end(),
                                    [obj](const engine::Ref<T>& ref) { return ref.Get() == obj; });
    if (found == activeObjects.end()) return;
    activeObjects.erase(found);
    obj->gameObject().SetActive(false);
    pool.emplace_back(*obj);
  }

  // Returns every live handed-out object in hand-out order; with
  // setNoParent each is first moved to the scene's root.
  void ReturnAll(bool setNoParent) {
    const std::vector<engine::Ref<T>> snapshot = activeObjects;
    for (const engine::Ref<T>& ref : snapshot) {
      T* object = ref.Get();
      if (object == nullptr) continue;
      if (setNoParent && object->transform().parent() != nullptr) object->transform().SetParent(nullptr);
      Return(object);
    }
    std::erase_if(activeObjects, [](const engine::Ref<T>& ref) { return !ref; });
  }

  size_t FreeCount() const { return pool.size(); }
  const std::vector<engine::Ref<T>>& ActiveObjects() const { return activeObjects; }

 private:
  T* TakeLive() {
    while (!pool.empty()) {
      engine::Ref<T> next = pool.front();
      pool.pop_front();
      if (next && !next->IsDestroyRequested() && !next->gameObject().IsDestroyRequested()) return next.Get();
    }
    return nullptr;
  }

  engine::Ref<T> templateObject_;
  engine::Ref<engine::Transform> parent;
  std::deque<engine::Ref<T>> pool;
  std::vector<engine::Ref<T>> activeObjects;
  int initialSize;
};

}  // namespace shell

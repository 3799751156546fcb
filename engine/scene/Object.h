#pragma once

#include <memory>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectAnchor {
  Object* target = nullptr;
};

// Base of everything that lives in a scene (game objects and components).
class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // True from the moment Destroy was called on it (or on an ancestor's object).
  bool IsDestroyRequested() const { return destroyRequested_; }
  const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

 protected:
  Object();
  // A copy is a new object: it shares no identity with the original.
  Object(const Object&);

 private:
  friend class World;
  std::shared_ptr<ObjectAnchor> anchor_;
  bool destroyRequested_ = false;
};

}  // namespace engine

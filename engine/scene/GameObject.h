#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;
class World;

namespace detail {
// Whether T (or a base below Component) overrides Update / LateUpdate; only those join the
// per-frame lists. An override we cannot see (not public) counts as one.
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; }) {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  } else {
    return true;
  }
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) {
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  } else {
    return true;
  }
}
// Whether T can be copied by Instantiate: through its copy constructor, or a Clone of its own.
template <class T>
constexpr bool Copyable() {
  if constexpr (std::is_copy_constructible_v<T>) {
    return true;
  } else if constexpr (requires { &T::Clone; }) {
    return !std::is_same_v<decltype(&T::Clone), std::unique_ptr<Component> (Component::*)() const>;
  } else {
    return true;  // a Clone we cannot see (not public) counts as one
  }
}
// What AddComponent<T> records about T for the lifecycle and for Instantiate.
template <class T>
ComponentKind KindOf() {
  ComponentKind kind;
  kind.wantsUpdate = OverridesUpdate<T>();
  kind.wantsLateUpdate = OverridesLateUpdate<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    kind.cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  return kind;
}
}  // namespace detail

// A node of the scene, owned by its World. Made with world.CreateObject(name, parent);
// its Transform (or RectTransform) is always its first component.
class GameObject final : public Object {
  struct Key {};

 public:
  GameObject(Key, World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switching an object on runs Awake/OnEnable of its components (and of its children's) at
  // once; switching it off runs OnDisable and stops their routines.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  // Survives World::LoadScene (only for objects without a parent; children go with it).
  void DontDestroyOnLoad();
  bool isPersistent() const { return persistent_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors; inactive ones only if asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  std::size_t childCount() const;
  GameObject& child(std::size_t index) const;
  GameObject* parent() const;

 private:
  friend class World;
  friend class Transform;

  void AttachComponent(std::unique_ptr<Component> component, const ComponentKind& kind);
  void RefreshHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool dying_ = false;
  bool dead_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& result = *component;
  AttachComponent(std::move(component), detail::KindOf<T>());
  return result;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (std::size_t i = 0; i < childCount(); ++i) {
    if (T* t = child(i).GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (std::size_t i = 0; i < childCount(); ++i) child(i).CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->parent()) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#pragma once

#include <memory>

namespace engine {

class Component;

// What a component's most derived type provides, fixed when it is added to an object and
// handed on to its copies: whether it joins the per-frame lists (only types that override
// Update / LateUpdate do, so idle components cost nothing per frame) and how Instantiate
// copies it.
struct ComponentKind {
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  CloneFn cloner = nullptr;  // null: copied only by an overridden Component::Clone
  bool wantsUpdate = false;
  bool wantsLateUpdate = false;
};

}  // namespace engine

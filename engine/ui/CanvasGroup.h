#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Fades and gates a whole UI subtree. Alpha multiplies down the hierarchy; a group that is
// not interactable disables every widget below it; one that does not block raycasts lets
// the pointer through to what is behind. `ignoreParentGroups` stops the chain here.
// A disabled group has no effect at all, as if it were not there.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of everything the desktop front end draws on an object: the material and the draw
// order. The state is kept here; `changeCount()` is bumped by every change of it
// (including the kind-specific state of derived renderers), not by changes inside the
// material itself (see Material::changeCount).
class Renderer : public Component {
 public:
  // The material as shared with other renderers (this renderer's own copy once material()
  // made one). May be null: nothing assigned.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Assigns a shared material; this renderer's own copy, if any, is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on first use (named "<name>
  // (Instance)", or "Default-Material (Instance)" with none assigned): changes to it show
  // on this renderer only.
  Material& material();
  bool hasOwnMaterial() const { return ownMaterial_; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool cast);
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive);

  int changeCount() const { return changeCount_; }

 protected:
  Renderer() = default;
  // A copy uses the original's current material (its own copy included) as a shared one.
  Renderer(const Renderer& other);
  void MarkChanged() { ++changeCount_; }

 private:
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  int sortingOrder_ = 0;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  int changeCount_ = 0;
};

}  // namespace engine

/*
 * Keeps the material and draw state shared by renderers, counting each real change through
 * MarkChanged.
 */
#include "engine/render/Renderer.h"

namespace engine {

// ownMaterial_ stays false, so the first material() call on the copy clones again and leaves the
// original's material untouched.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      material_(other.material_),
      sortingOrder_(other.sortingOrder_),
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Passing in the renderer's own copy still goes on, because that turns the copy into a shared
  // material.
  if (material == material_ && !ownMaterial_) return;
  material_ = std::move(material);
  ownMaterial_ = false;
  MarkChanged();
}

Material& Renderer::material() {
  if (!ownMaterial_) {
    auto own = material_ ? std::make_shared<Material>(*material_) : Material::Create("Default-Material");
    own->SetName(own->name() + " (Instance)");
    material_ = std::move(own);
    ownMaterial_ = true;
    MarkChanged();
  }
  return *material_;
}

void Renderer::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  MarkChanged();
}

void Renderer::SetCastShadows(bool cast) {
  if (cast == castShadows_) return;
  castShadows_ = cast;
  MarkChanged();
}

void Renderer::SetReceiveShadows(bool receive) {
  if (receive == receiveShadows_) return;
  receiveShadows_ = receive;
  MarkChanged();
}

}  // namespace engine

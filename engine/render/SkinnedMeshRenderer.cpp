/*
 * Stores blend shape weights beside the mesh they belong to. Access by name resolves to an index
 * and goes through the index versions, which check it against the mesh's current shape count.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  // Assigning the same mesh again keeps its weights; another mesh resets them.
  if (mesh == mesh_) return;
  mesh_ = std::move(mesh);
  weights_.assign(mesh_ ? static_cast<std::size_t>(mesh_->blendShapeCount()) : 0u, 0.0f);
  MarkChanged();
}

bool SkinnedMeshRenderer::ValidIndex(int index) const {
  // The mesh may have gained shapes since it was assigned.
  return mesh_ && index >= 0 && index < mesh_->blendShapeCount();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!ValidIndex(index)) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  // A shape added after assignment has no stored weight yet and reads as 0.
  return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!ValidIndex(index)) {
    Log::Warning("'" + name() + "' has no blend shape " + std::to_string(index), "Render");
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  // Grows the list to the mesh's present count, keeping the weights already set.
  if (i >= weights_.size()) weights_.resize(static_cast<std::size_t>(mesh_->blendShapeCount()), 0.0f);
  if (weights_[i] == weight) return;
  weights_[i] = weight;
  MarkChanged();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view name) const {
  return GetBlendShapeWeight(mesh_ ? mesh_->GetBlendShapeIndex(name) : -1);
}

// A parameter called name would hide name(), which the warning needs.
void SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view shapeName, float weight) {
  const int index = mesh_ ? mesh_->GetBlendShapeIndex(shapeName) : -1;
  // Caught here so that the warning can give the shape's name rather than -1.
  if (index < 0) {
    Log::Warning("'" + name() + "' has no blend shape '" + std::string(shapeName) + "'", "Render");
    return;
  }
  SetBlendShapeWeight(index, weight);
}

}  // namespace engine

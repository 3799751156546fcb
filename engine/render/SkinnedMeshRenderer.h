#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a skinned mesh; keeps the weight of each of the mesh's blend shapes (0..100 by
// convention, not clamped). Indices follow Mesh::GetBlendShapeIndex; a bad index or name
// is refused (logged) and reads as 0.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // Weights start at 0 for a new mesh.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(std::string_view name) const;
  void SetBlendShapeWeight(std::string_view name, float weight);

 private:
  bool ValidIndex(int index) const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<float> weights_;
};

}  // namespace engine

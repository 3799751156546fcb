#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the Rope on the same object as a tube of `radius` with its material: the tube
// mesh (world coordinates) is rebuilt in LateUpdate when the rope moved. Switch it off
// with SetEnabled(false).
class RopeMesh : public Renderer {
 public:
  RopeMesh() = default;
  RopeMesh(const RopeMesh& other) : Renderer(other), radius_(other.radius_), sides_(other.sides_) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);
  int sides() const { return sides_; }
  void SetSides(int sides);
  // Null before the first build.
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  int rebuildCount() const { return rebuildCount_; }
  // Rebuilds now from the rope's current points.
  void Rebuild();

  void LateUpdate() override;

 private:
  float radius_ = 0.05f;
  int sides_ = 8;
  std::shared_ptr<Mesh> mesh_;
  int builtFrom_ = -1;  // rope change count the mesh was built from
  int rebuildCount_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/render/GpuMesh.h"
#include "engine/render/Mesh.h"

namespace app {

// Levels of detail of meshes built from procedural shapes: each is built again with as
// few subdivisions as keep its curves smooth at the size it shows on the screen, so a
// small sphere costs the rasteriser tens of triangles, not hundreds. A mesh without a
// recipe, or drawn large enough to need all its subdivisions, is its full copy.
class MeshLevels {
 public:
  // How far a straight edge may lie inside the true curve, in screen pixels.
  static constexpr float kTolerancePx = 0.3f;

  // The copy of `mesh` for `pixelsPerUnit` screen pixels per unit of the mesh's own space
  // (at its nearest point to the eye); `full` gives the copy with every subdivision.
  const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh, float pixelsPerUnit, GpuMeshCache& full);
  // How far the mesh reaches from its origin (0 for an empty mesh).
  float Reach(const std::shared_ptr<engine::Mesh>& mesh);
  // Drops the levels of meshes that are gone or were not asked for since `frame - 240`.
  void Sweep(int frame);
  void SetFrame(int frame) { frame_ = frame; }
  std::size_t size() const { return levels_.size(); }

 private:
  struct Known {
    std::weak_ptr<engine::Mesh> mesh;
    int changeCount = -1;
    float reach = 0.0f;
  };
  struct Level {
    std::weak_ptr<engine::Mesh> mesh;
    int changeCount = -1;
    std::unique_ptr<GpuMesh> gpu;  // null: the full copy serves
    int lastFrame = 0;
  };
  Known& KnownFor(const std::shared_ptr<engine::Mesh>& mesh);

  std::unordered_map<const engine::Mesh*, Known> known_;
  std::unordered_map<std::uint64_t, Level> levels_;
  int frame_ = 0;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace app

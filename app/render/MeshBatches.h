#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/render/GpuMesh.h"
#include "app/render/Mat4.h"
#include "engine/math/Color.h"

namespace app {

// Runs of meshes that stand still, each copied once into one buffer in world coordinates
// with its colour in its vertices: the software rasteriser pays for every draw call, and
// the board alone is a few hundred small meshes. A run is named by a key its caller makes
// from everything that shapes its parts; a run not drawn for a while is dropped.
class MeshBatches {
 public:
  struct Part {
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    const float* normal = nullptr;  // 3 x 3, column-major
    engine::Color color;
  };

  // The batch named `key`, built from `parts` the first time the key is asked for.
  const GpuMesh& For(std::uint64_t key, const std::vector<Part>& parts, int frame);
  bool Has(std::uint64_t key) const { return batches_.count(key) != 0; }
  // Drops the batches not asked for since `frame - 240`.
  void Sweep(int frame);
  std::size_t size() const { return batches_.size(); }

 private:
  struct Entry {
    std::unique_ptr<GpuMesh> gpu;
    int lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, Entry> batches_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace app

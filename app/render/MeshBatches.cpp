#include "app/render/MeshBatches.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

std::uint8_t Scaled(std::uint8_t byte, float by) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(static_cast<float>(byte) * by, 0.0f, 255.0f)));
}

}  // namespace

const GpuMesh& MeshBatches::For(std::uint64_t key, const std::vector<Part>& parts, int frame) {
  Entry& entry = batches_[key];
  entry.lastFrame = frame;
  if (entry.gpu) return *entry.gpu;
  entry.gpu = std::make_unique<GpuMesh>();
  vertices_.clear();
  indices_.clear();
  for (const Part& part : parts) {
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    const float* n = part.normal;
    for (MeshVertex v : part.mesh->vertices()) {
      const engine::Vector3 p = part.model.TransformPoint({v.x, v.y, v.z});
      const float nx = n[0] * v.nx + n[3] * v.ny + n[6] * v.nz;
      const float ny = n[1] * v.nx + n[4] * v.ny + n[7] * v.nz;
      const float nz = n[2] * v.nx + n[5] * v.ny + n[8] * v.nz;
      v.x = p.x, v.y = p.y, v.z = p.z, v.nx = nx, v.ny = ny, v.nz = nz;
      v.color[0] = Scaled(v.color[0], part.color.r);
      v.color[1] = Scaled(v.color[1], part.color.g);
      v.color[2] = Scaled(v.color[2], part.color.b);
      v.color[3] = Scaled(v.color[3], part.color.a);
      vertices_.push_back(v);
    }
    for (const std::uint32_t index : part.mesh->indices()) indices_.push_back(first + index);
  }
  entry.gpu->Upload(vertices_, indices_);
  return *entry.gpu;
}

void MeshBatches::Sweep(int frame) {
  std::erase_if(batches_, [frame](const auto& entry) { return frame - entry.second.lastFrame > 240; });
}

}  // namespace app

#include "app/render/MeshLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRecipe.h"

namespace app {

namespace {

// Sizes are taken in steps of a quarter octave, rounded up: a mesh that grows or
// shrinks on the screen changes its level seldom, and never has fewer subdivisions
// than its size asks for.
constexpr float kStepsPerOctave = 4.0f;

int StepOf(float pixelsPerUnit) {
  return static_cast<int>(std::ceil(std::log2(pixelsPerUnit) * kStepsPerOctave));
}

float SizeOfStep(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }

}  // namespace

MeshLevels::Known& MeshLevels::KnownFor(const std::shared_ptr<engine::Mesh>& mesh) {
  Known& known = known_[mesh.get()];
  if (known.mesh.lock() != mesh || known.changeCount != mesh->changeCount()) {
    known.mesh = mesh;
    known.changeCount = mesh->changeCount();
    float reach = 0.0f;
    for (const engine::Vector3& v : mesh->vertices()) reach = std::max(reach, v.magnitude());
    known.reach = reach;
  }
  return known;
}

float MeshLevels::Reach(const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh) return 0.0f;
  return KnownFor(mesh).reach;
}

const GpuMesh* MeshLevels::Get(const std::shared_ptr<engine::Mesh>& mesh, float pixelsPerUnit,
                               GpuMeshCache& full) {
  if (!mesh || mesh->vertexCount() == 0) return nullptr;
  const engine::MeshRecipe* recipe = mesh->recipe();
  if (recipe == nullptr || !std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) return full.Get(mesh);
  const int step = std::clamp(StepOf(pixelsPerUnit), -64, 64);
  const std::uint64_t key = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mesh.get())) << 8) ^
                            static_cast<std::uint64_t>(step + 128);
  Level& level = levels_[key];
  level.lastFrame = frame_;
  if (level.mesh.lock() != mesh || level.changeCount != mesh->changeCount()) {
    level.mesh = mesh;
    level.changeCount = mesh->changeCount();
    level.gpu.reset();
    if (const auto coarser = engine::MeshDetail::ForSize(*recipe, SizeOfStep(step), kTolerancePx)) {
      engine::Mesh built(mesh->name());
      coarser->Build(built);
      BuildMeshVertices(built, vertices_, indices_);
      level.gpu = std::make_unique<GpuMesh>();
      level.gpu->Upload(vertices_, indices_);
    }
  }
  return level.gpu ? level.gpu.get() : full.Get(mesh);
}

void MeshLevels::Sweep(int frame) {
  std::erase_if(levels_, [frame](const auto& entry) {
    return entry.second.mesh.expired() || frame - entry.second.lastFrame > 240;
  });
  std::erase_if(known_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace app

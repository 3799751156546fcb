/*
 * Sweeps a ring of vertices along the rope's points and joins neighbouring rings into a tube.
 * LateUpdate compares the rope's change count with builtFrom_ to decide on a rebuild.
 */
#include "engine/render/RopeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Rope.h"

namespace engine {

void RopeMesh::SetRadius(float radius) {
  const float v = radius > 0.0f ? radius : 0.0f;
  if (v == radius_) return;
  radius_ = v;
  // The rope's count starts at 0 and grows, so -1 never matches and the next LateUpdate rebuilds.
  builtFrom_ = -1;
  MarkChanged();
}

void RopeMesh::SetSides(int sides) {
  const int v = std::clamp(sides, 3, 64);
  if (v == sides_) return;
  sides_ = v;
  builtFrom_ = -1;
  MarkChanged();
}

void RopeMesh::LateUpdate() {
  Rope* rope = GetComponent<Rope>();
  if (!rope) return;
  // This may run before the rope's own LateUpdate; without the refresh the tube could lag a frame
  // behind.
  rope->Refresh();
  if (rope->changeCount() != builtFrom_) Rebuild();
}

void RopeMesh::Rebuild() {
  Rope* rope = GetComponent<Rope>();
  if (!mesh_) mesh_ = std::make_shared<Mesh>(gameObject().name() + " tube");
  if (!rope || rope->points().size() < 2) {
    mesh_->Clear();
  } else {
    const auto& pts = rope->points();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // The first vertex is repeated at the end of the ring so that u can run from 0 to a full 1 at
    // the seam.
    const int ring = sides_ + 1;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // The direction runs from the previous point to the next, clamped at the rope's ends;
      // coincident neighbours fall back to right.
      const Vector3 along = (pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1]).normalized();
      const Vector3 tangent = along == Vector3::zero() ? Vector3::right() : along;
      Vector3 side = Vector3::Cross(tangent, Vector3::up());
      // A vertical rope is parallel to up and gives no usable cross product.
      if (side.sqrMagnitude() < 1e-8f) side = Vector3::Cross(tangent, Vector3::forward());
      side = side.normalized();
      const Vector3 up = Vector3::Cross(side, tangent).normalized();
      for (int j = 0; j <= sides_; ++j) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides_);
        const Vector3 n = side * std::cos(a) + up * std::sin(a);
        vertices.push_back(pts[i] + n * radius_);
        normals.push_back(n);
        uv.push_back({static_cast<float>(j) / static_cast<float>(sides_),
                      static_cast<float>(i) / static_cast<float>(pts.size() - 1)});
      }
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      for (int j = 0; j < sides_; ++j) {
        const int a = static_cast<int>(i) * ring + j;
        const int b = a + ring;
        // Two triangles per side: with 8 sides, i = 1 and j = 2 give a = 11 and b = 20, so 11, 20,
        // 12 and 12, 20, 21.
        triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
      }
    }
    mesh_->SetData(std::move(vertices), std::move(normals), std::move(uv), std::move(triangles));
  }
  builtFrom_ = rope ? rope->changeCount() : -1;
  ++rebuildCount_;
}

}  // namespace engine

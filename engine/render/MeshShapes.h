#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Vertex data for the procedural shapes, kept simple: smooth normals on curved parts,
// hard edges between flat faces. Out-of-range parameters are brought into range
// (negative lengths as 0, counts at least what the shape needs, an opening no larger
// than its box) rather than refused. `offset` moves every vertex (a pivot away from the
// centre).
struct MeshShapes {
  static void Build(const MeshShape& shape, Mesh& mesh, Vector3 offset = Vector3::zero());
};

}  // namespace engine

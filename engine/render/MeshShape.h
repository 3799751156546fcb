#pragma once

#include <variant>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Parameters of the procedural meshes (see MeshShapes::Build). Every shape is centred on
// its local origin; lengths are in local units, angles in degrees, counts are subdivisions.

struct BoxShape {
  Vector3 size = Vector3::one();
};

// A box whose edges are cut at 45 degrees, `chamfer` deep.
struct ChamferBoxShape {
  Vector3 size = Vector3::one();
  float chamfer = 0.05f;
};

// A chamfered box with a rectangular hole in its top face: `opening` is the hole's size
// along x and z (kept on the flat part of the top), `openingDepth` how far down its inner
// floor lies.
struct OpenTopBoxShape {
  Vector3 size = Vector3::one();
  Vector2 opening{0.8f, 0.8f};
  float openingDepth = 0.8f;
  float chamfer = 0.0f;
};

// A slab whose edges and corners are rounded with `radius`.
struct RoundedSlabShape {
  Vector3 size{1.0f, 0.1f, 1.0f};
  float radius = 0.05f;
  int segments = 4;
};

struct SphereShape {
  float radius = 0.5f;
  int segments = 24;  // around the vertical axis
  int rings = 12;     // pole to pole
};

// Along the local y axis.
struct CylinderShape {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
};

// Along the local y axis; `height` includes both half-ball ends.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
  int rings = 6;  // per end
};

// Flat, facing local -z (towards a camera in front of it).
struct QuadShape {
  Vector2 size = Vector2::one();
};

// A ring around the local y axis: `radius` to the tube's centre, `tubeRadius` of the
// tube, drawn from `sliceFrom` to `sliceTo` degrees around y (a partial ring has capped
// ends).
struct TorusShape {
  float radius = 1.0f;
  float tubeRadius = 0.25f;
  float sliceFrom = 0.0f;
  float sliceTo = 360.0f;
  int segments = 32;  // around the ring
  int sides = 12;     // around the tube
};

using MeshShape = std::variant<BoxShape, ChamferBoxShape, OpenTopBoxShape, RoundedSlabShape, SphereShape,
                               CylinderShape, CapsuleShape, QuadShape, TorusShape>;

}  // namespace engine

/*
 * Turns shape parameters into vertex arrays. Build brings the parameters into range, picks a
 * generator by the variant's type, and the generator feeds a Builder that collects vertices,
 * normals, uvs and indices until Store hands them to the mesh. Generators work around the origin
 * and need not care about winding or zero-area faces, because the Builder shifts vertices, orients
 * triangles by their normals and drops the degenerate ones.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Collects vertices and triangles; triangles are wound so that their geometric normal
// agrees with the vertex normals.
class Builder {
 public:
  explicit Builder(Vector3 offset) : offset_(offset) {}

  // Adds the offset here and nowhere else, so callers pass positions relative to the shape's
  // centre. The returned index is what Triangle, Quad and Grid expect.
  int Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    vertices_.push_back(p + offset_);
    normals_.push_back(n.normalized());
    uv_.push_back(uv);
    return static_cast<int>(vertices_.size()) - 1;
  }

  // The vertices must have been added already, since their positions and normals decide the
  // winding.
  void Triangle(int a, int b, int c) {
    const auto at = [&](int i) { return vertices_[static_cast<std::size_t>(i)]; };
    const Vector3 geometric = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    if (geometric.sqrMagnitude() < 1e-20f) return;  // degenerate: nothing to draw
    const Vector3 n = normals_[static_cast<std::size_t>(a)] + normals_[static_cast<std::size_t>(b)] +
                      normals_[static_cast<std::size_t>(c)];
    // Swapping two corners reverses the cross product, so the triangle ends up facing the way its
    // summed vertex normals point, whatever order the caller used.
    if (Vector3::Dot(geometric, n) < 0.0f) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
  }

  // The corners must follow the outline, in either direction, because the split runs along the
  // diagonal from a to c.
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A (cols+1) x (rows+1) grid of vertices, index = row * (cols + 1) + col.
  void Grid(int firstVertex, int cols, int rows) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        // With cols = 2 and firstVertex = 0, the first cell joins vertices 0, 1, 4 and 3: two
        // neighbours in one row, then the two opposite them in the next.
        const int i = firstVertex + r * (cols + 1) + c;
        Quad(i, i + 1, i + cols + 2, i + cols + 1);
      }
    }
  }

  void Flat(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const int i = Vertex(a, n, {0, 0});
    Vertex(b, n, {1, 0});
    Vertex(c, n, {1, 1});
    Vertex(d, n, {0, 1});
    Quad(i, i + 1, i + 2, i + 3);
  }

  int next() const { return static_cast<int>(vertices_.size()); }

  // Moves the arrays out, so the builder is finished after this call.
  void Store(Mesh& mesh) {
    mesh.SetData(std::move(vertices_), std::move(normals_), std::move(uv_), std::move(triangles_));
  }

 private:
  Vector3 offset_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
};

// NaN and infinity also become 0, so a bad length collapses the shape instead of spreading through
// the vertices.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
Vector3 NonNegative(Vector3 v) { return {NonNegative(v.x), NonNegative(v.y), NonNegative(v.z)}; }
// The lower bound keeps later divisions by the count away from zero; the upper bound limits the
// size of the mesh.
int Count(int v, int lo) { return std::clamp(v, lo, 256); }

Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

// Positions along one axis of a face: the rounded bands at both ends split in `segments`.
std::vector<float> FaceSteps(float half, float r, int segments) {
  // For half = 0.5, r = 0.1 and two segments this gives -0.5, -0.45, -0.4, 0.4, 0.45, 0.5; the gap
  // in the middle is the flat part. With r = 0 the steps in each band coincide, and Triangle drops
  // the empty cells.
  std::vector<float> steps;
  for (int k = 0; k <= segments; ++k)
    steps.push_back(-half + r * static_cast<float>(k) / static_cast<float>(segments));
  for (int k = 0; k <= segments; ++k)
    steps.push_back(half - r + r * static_cast<float>(k) / static_cast<float>(segments));
  return steps;
}

// The surface of a box pushed out from an inner box by r: round (L2) or chamfered (L1).
// `hole` (half sizes along x and z) leaves an opening in the middle of the top face.
void RoundedBox(Builder& b, Vector3 size, float radius, int segments, bool chamfer, Vector2 hole = {}) {
  const Vector3 half = size * 0.5f;
  // Limiting r to the smallest half size keeps the inner box from turning inside out: a slab 0.1
  // thick with radius 0.08 gets r = 0.05 and an inner box of zero height.
  const float r = Mathf::Min(radius, Mathf::Min(half.x, Mathf::Min(half.y, half.z)));
  const Vector3 inner = half - Vector3::one() * r;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const int ua = (axis + 1) % 3;
      const int va = (axis + 2) % 3;
      std::vector<float> us = FaceSteps(half[ua], r, segments);
      std::vector<float> vs = FaceSteps(half[va], r, segments);
      const bool top = axis == 1 && sign > 0.0f && hole.x > 0.0f && hole.y > 0.0f;
      if (top) {  // u runs along z, v along x
        // Position segments + 1 lies between the two bands, so the steps stay in ascending order
        // as long as the hole keeps to the flat part, which OpenTopBox ensures.
        us.insert(us.begin() + segments + 1, {-hole.y, hole.y});
        vs.insert(vs.begin() + segments + 1, {-hole.x, hole.x});
      }
      const int first = b.next();
      for (float v : vs) {
        for (float u : us) {
          Vector3 p;
          p[axis] = sign * half[axis];
          p[ua] = u;
          p[va] = v;
          // The nearest point of the inner box. On the flat part of a face it differs from p only
          // along the face's axis, so the vertex stays where it is; in the bands it also differs
          // sideways and the vertex is pulled in.
          const Vector3 core{Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                             Mathf::Clamp(p.z, -inner.z, inner.z)};
          const Vector3 d = p - core;
          // Halfway along an edge with r = 0.1, d is (0.1, 0.1, 0) at the outermost step. The L1
          // length 0.2 scales it to (0.05, 0.05, 0), the middle of a 45 degree cut; the L2 length
          // 0.141 scales it to about (0.071, 0.071, 0), on a circle of radius 0.1.
          const float length = chamfer ? std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) : d.magnitude();
          // With r = 0 there is no direction to push along, so the point stays on the face and
          // takes the face's own normal below. Plain boxes depend on this.
          const Vector3 surface = length > 1e-9f ? core + d * (r / length) : p;
          const Vector2 uv{size[ua] > 0 ? u / size[ua] + 0.5f : 0.5f,
                           size[va] > 0 ? v / size[va] + 0.5f : 0.5f};
          b.Vertex(surface, length > 1e-9f ? d : Axis(axis) * sign, uv);
        }
      }
      const int cols = static_cast<int>(us.size()) - 1;
      for (int row = 0; row + 1 < static_cast<int>(vs.size()); ++row) {
        for (int col = 0; col < cols; ++col) {
          const auto c = static_cast<std::size_t>(col);
          const auto rw = static_cast<std::size_t>(row);
          // The hole's borders are grid lines, so a cell lies wholly inside or outside and testing
          // its middle is enough.
          const bool inHole = top && std::fabs((us[c] + us[c + 1]) * 0.5f) < hole.y &&
                              std::fabs((vs[rw] + vs[rw + 1]) * 0.5f) < hole.x;
          if (inHole) continue;
          const int i = first + row * (cols + 1) + col;
          b.Quad(i, i + 1, i + cols + 2, i + cols + 1);
        }
      }
    }
  }
}

void Box(Builder& b, Vector3 size) { RoundedBox(b, size, 0.0f, 1, false); }

void OpenTopBox(Builder& b, const OpenTopBoxShape& s) {
  const Vector3 size = NonNegative(s.size);
  const Vector3 h = size * 0.5f;
  const float r = Mathf::Min(NonNegative(s.chamfer), Mathf::Min(h.x, Mathf::Min(h.y, h.z)));
  // The opening stays on the flat part of the top.
  const float ox = Mathf::Min(NonNegative(s.opening.x) * 0.5f, h.x - r);
  const float oz = Mathf::Min(NonNegative(s.opening.y) * 0.5f, h.z - r);
  // The floor stops at the box's bottom: for height 1, a depth of 0.8 puts it at -0.3, while a
  // depth of 3 gives -0.5.
  const float floorY = h.y - Mathf::Min(NonNegative(s.openingDepth), 2.0f * h.y);
  RoundedBox(b, size, r, 1, true, {ox, oz});
  // Matches the test in RoundedBox that leaves the top closed, so no inner walls are made without
  // a hole.
  if (ox <= 0.0f || oz <= 0.0f) return;
  // Inner walls face the opening's middle; then its floor.
  const float y = h.y;
  b.Flat({-ox, floorY, -oz}, {ox, floorY, -oz}, {ox, y, -oz}, {-ox, y, -oz}, Vector3::forward());
  b.Flat({-ox, floorY, oz}, {ox, floorY, oz}, {ox, y, oz}, {-ox, y, oz}, Vector3::back());
  b.Flat({-ox, floorY, -oz}, {-ox, floorY, oz}, {-ox, y, oz}, {-ox, y, -oz}, Vector3::right());
  b.Flat({ox, floorY, -oz}, {ox, floorY, oz}, {ox, y, oz}, {ox, y, -oz}, Vector3::left());
  b.Flat({-ox, floorY, -oz}, {ox, floorY, -oz}, {ox, floorY, oz}, {-ox, floorY, oz}, Vector3::up());
}

// Latitude rows from the top pole down; `lift` moves the upper and lower halves apart.
void Rounded(Builder& b, float r, float lift, int segments, int ringsPerHalf) {
  // Both halves emit a row at the equator. In a capsule, lift separates the two rows and the band
  // between them becomes the straight wall; in a sphere they coincide and the band is dropped as
  // degenerate.
  const int first = b.next();
  int rows = 0;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i <= ringsPerHalf; ++i) {
      const float theta =
          Mathf::PI * 0.5f *
          (static_cast<float>(half) + static_cast<float>(i) / static_cast<float>(ringsPerHalf));
      const float y = std::cos(theta);
      const float ring = std::sin(theta);
      const float shift = half == 0 ? lift : -lift;
      // The last column repeats the first position so that u can reach 1 there instead of jumping
      // back to 0.
      for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const Vector3 n{ring * std::cos(phi), y, ring * std::sin(phi)};
        b.Vertex(n * r + Vector3{0, shift, 0}, n,
                 {static_cast<float>(j) / static_cast<float>(segments),
                  1.0f - static_cast<float>(rows) / static_cast<float>(2 * ringsPerHalf + 1)});
      }
      ++rows;
    }
  }
  b.Grid(first, segments, rows - 1);
}

void Cylinder(Builder& b, const CylinderShape& s) {
  const float r = NonNegative(s.radius);
  const float hy = NonNegative(s.height) * 0.5f;
  const int n = Count(s.segments, 3);
  const int side = b.next();
  for (float y : {-hy, hy}) {
    for (int j = 0; j <= n; ++j) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(n);
      const Vector3 radial{std::cos(phi), 0, std::sin(phi)};
      b.Vertex(radial * r + Vector3{0, y, 0}, radial,
               {static_cast<float>(j) / static_cast<float>(n), y > 0 ? 1.0f : 0.0f});
    }
  }
  b.Grid(side, n, 1);
  // The caps get vertices of their own, since sharing the side's radial normals would smooth away
  // the hard rim.
  for (float y : {-hy, hy}) {
    const Vector3 normal = y > 0 ? Vector3::up() : Vector3::down();
    const int centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= n; ++j) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(n);
      b.Vertex({std::cos(phi) * r, y, std::sin(phi) * r}, normal,
               {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    // The rim holds n + 1 vertices, the last repeating the first, so the fan closes without
    // wrapping the index.
    for (int j = 0; j < n; ++j) b.Triangle(centre, centre + 1 + j, centre + 2 + j);
  }
}

void Torus(Builder& b, const TorusShape& s) {
  const float big = NonNegative(s.radius);
  const float tube = NonNegative(s.tubeRadius);
  const float from = std::isfinite(s.sliceFrom) ? s.sliceFrom : 0.0f;
  float to = std::isfinite(s.sliceTo) ? s.sliceTo : 360.0f;
  // Keeps the slice between nothing and one full turn: 90 to 500 becomes 90 to 450, and an end
  // before the start gives a zero span.
  to = std::clamp(to, from, from + 360.0f);
  const int segments = Count(s.segments, 3);
  const int sides = Count(s.sides, 3);
  const auto centre = [&](float deg) {
    const float a = deg * Mathf::Deg2Rad;
    return Vector3{std::cos(a), 0, std::sin(a)};
  };
  const int first = b.next();
  for (int i = 0; i <= segments; ++i) {
    const float deg = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 radial = centre(deg);
    for (int j = 0; j <= sides; ++j) {
      const float t = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
      // Turns in the upright plane through the ring's axis: t = 0 points away from the axis, and a
      // quarter turn later the normal points up.
      const Vector3 n = radial * std::cos(t) + Vector3::up() * std::sin(t);
      b.Vertex(radial * big + n * tube, n,
               {static_cast<float>(i) / static_cast<float>(segments),
                static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  // The tube's sides are the columns here because the inner loop above runs around the tube.
  b.Grid(first, sides, segments);
  // A closed ring has no cut ends; the small margin absorbs rounding in the subtraction.
  if (to - from >= 360.0f - 1e-4f) return;
  // Cap both cut ends with a disc facing along the ring.
  for (float deg : {from, to}) {
    const Vector3 radial = centre(deg);
    const float a = deg * Mathf::Deg2Rad;
    // The direction of growing angle, for example +z at 0 degrees, where radial is +x. The ring's
    // body lies ahead of the starting cut, so that cap faces backwards.
    const Vector3 along{-std::sin(a), 0, std::cos(a)};
    const Vector3 normal = deg == from ? -along : along;
    const int c = b.Vertex(radial * big, normal, {0.5f, 0.5f});
    for (int j = 0; j <= sides; ++j) {
      const float t = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
      b.Vertex(radial * big + (radial * std::cos(t) + Vector3::up() * std::sin(t)) * tube, normal,
               {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    for (int j = 0; j < sides; ++j) b.Triangle(c, c + 1 + j, c + 2 + j);
  }
}

}  // namespace

// Replaces the mesh's vertex data; nothing is merged with what it held before.
void MeshShapes::Build(const MeshShape& shape, Mesh& mesh, Vector3 offset) {
  Builder b(offset);
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, BoxShape>) {
          Box(b, NonNegative(s.size));
        } else if constexpr (std::is_same_v<T, ChamferBoxShape>) {
          RoundedBox(b, NonNegative(s.size), NonNegative(s.chamfer), 1, true);
        } else if constexpr (std::is_same_v<T, OpenTopBoxShape>) {
          OpenTopBox(b, s);
        } else if constexpr (std::is_same_v<T, RoundedSlabShape>) {
          RoundedBox(b, NonNegative(s.size), NonNegative(s.radius), Count(s.segments, 1), false);
        } else if constexpr (std::is_same_v<T, SphereShape>) {
          // The ring count covers both halves, so 12 gives 6 per half, an odd 7 gives 3, and the
          // floor of 1 keeps at least one band in each.
          Rounded(b, NonNegative(s.radius), 0.0f, Count(s.segments, 3), Count(s.rings / 2, 1));
        } else if constexpr (std::is_same_v<T, CylinderShape>) {
          Cylinder(b, s);
        } else if constexpr (std::is_same_v<T, CapsuleShape>) {
          const float r = NonNegative(s.radius);
          // What remains of the half height after the ball end: height 2 with radius 0.5 gives
          // 0.5. A height below twice the radius gives 0, which leaves a full sphere, taller than
          // the height asked for.
          const float lift = Mathf::Max(NonNegative(s.height) * 0.5f - r, 0.0f);
          Rounded(b, r, lift, Count(s.segments, 3), Count(s.rings, 1));
        } else if constexpr (std::is_same_v<T, QuadShape>) {
          const float x = NonNegative(s.size.x) * 0.5f;
          const float y = NonNegative(s.size.y) * 0.5f;
          b.Flat({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, Vector3::back());
        } else if constexpr (std::is_same_v<T, TorusShape>) {
          Torus(b, s);
        }
      },
      shape);
  b.Store(mesh);
}

}  // namespace engine

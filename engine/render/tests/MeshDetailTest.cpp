/*
 * Tests two things about generated meshes: that a recipe kept on a mesh can rebuild the same mesh,
 * and that MeshDetail lowers the subdivision of round shapes to suit their size on the screen. The
 * recipe tests build a mesh, rebuild it from its recipe and compare the two vertex by vertex. The
 * detail tests build a reduced shape and measure how far its straight edges cut inside the true
 * circle, in pixels, against a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Triangles must match exactly, while positions and normals may differ by rounding. The size check
// comes first because the loop indexes both meshes with the same counter; a failed ASSERT leaves
// this helper but not the test that called it.
void ExpectSameMesh(const Mesh& a, const Mesh& b, const std::string& what) {
  ASSERT_EQ(a.vertices().size(), b.vertices().size()) << what;
  ASSERT_EQ(a.triangles(), b.triangles()) << what;
  for (std::size_t i = 0; i < a.vertices().size(); ++i) {
    EXPECT_NEAR((a.vertices()[i] - b.vertices()[i]).magnitude(), 0.0f, 1e-5f) << what << " vertex " << i;
    EXPECT_NEAR((a.normals()[i] - b.normals()[i]).magnitude(), 0.0f, 1e-5f) << what << " normal " << i;
  }
}

// How far the middle of the mesh's edges between two points on the circle of `radius`
// round the y axis at height `y` lies inside the circle, at most.
float DeepestChordInside(const Mesh& mesh, float radius, float y) {
  // Height and distance from the y axis are both checked, so points of another ring at a different
  // height or radius are left out.
  const auto onCircle = [&](const Vector3& p) {
    return std::abs(p.y - y) < 1e-4f && std::abs(std::hypot(p.x, p.z) - radius) < 1e-4f;
  };
  float deepest = 0.0f;
  const auto& t = mesh.triangles();
  const auto& v = mesh.vertices();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Vector3 a = v[static_cast<std::size_t>(t[i + static_cast<std::size_t>(e)])];
      // The modulo closes the triangle: edge 2 runs from corner 2 back to corner 0.
      const Vector3 b = v[static_cast<std::size_t>(t[i + static_cast<std::size_t>((e + 1) % 3)])];
      if (!onCircle(a) || !onCircle(b)) continue;
      const Vector3 mid = (a + b) * 0.5f;
      // The middle of a chord is its deepest point. With 24 even sides on radius 0.5, it lies at
      // 0.5 × cos 7.5° = 0.4957, so the result is about 0.0043. With no matching edge the result
      // stays 0.
      deepest = std::max(deepest, radius - std::hypot(mid.x, mid.z));
    }
  }
  return deepest;
}

// Puts the shape at the origin, unturned and at scale one.
MeshRecipe::Part Whole(const MeshShape& shape) { return {shape, {}, Quaternion::identity(), Vector3::one()}; }

}  // namespace

TEST(MeshRecipe, APrimitiveAProceduralMeshAndABuiltMeshKeepARecipeThatBuildsThemAgain) {
  World world;
  auto sphere = Primitives::CreateMesh(PrimitiveType::Sphere);
  GameObject& ring = world.CreateObject("Ring");
  auto& procedural = ring.AddComponent<ProceduralMesh>(TorusShape{1.0f, 0.2f, 15, 345, 32, 12});
  procedural.SetPivotOffset({0, 0.5f, 0});
  // The new pivot offset reaches the mesh only through a rebuild, so without this the mesh would
  // not contain the offset being tested.
  procedural.Rebuild();
  MeshParts parts;
  Mesh cylinder;
  MeshShapes::Build(CylinderShape{0.3f, 0.1f, 24}, cylinder);
  const Quaternion turn = Quaternion::Euler(0, 30, 0);
  parts.Append(cylinder, {0, 0.2f, 0}, turn, {1, 2, 1});
  Mesh built;
  parts.Store(built);
  // Set after Store has filled the mesh, because changing a mesh's data drops its recipe. The
  // shape and placement repeat the numbers passed to Append and must be kept equal to them.
  built.SetRecipe(std::make_shared<MeshRecipe>(
      MeshRecipe{{{CylinderShape{0.3f, 0.1f, 24}, {0, 0.2f, 0}, turn, {1, 2, 1}}}}));

  const std::vector<std::pair<std::string, const Mesh*>> cases = {
      {"primitive sphere", sphere.get()},
      {"procedural torus slice with a pivot", procedural.generatedMesh().get()},
      {"placed, turned and scaled cylinder", &built}};
  for (const auto& [what, mesh] : cases) {
    ASSERT_NE(mesh->recipe(), nullptr) << what;
    Mesh again;
    mesh->recipe()->Build(again);
    ExpectSameMesh(*mesh, again, what);
  }
}

TEST(MeshRecipe, ARecipeNoLongerHoldsOnceTheDataChanges) {
  auto mesh = Primitives::CreateMesh(PrimitiveType::Capsule);
  // Without this check the test could pass on a mesh that had no recipe to lose.
  ASSERT_NE(mesh->recipe(), nullptr);
  (void)mesh->SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});
  EXPECT_EQ(mesh->recipe(), nullptr);
  auto cleared = Primitives::CreateMesh(PrimitiveType::Cylinder);
  cleared->Clear();
  EXPECT_EQ(cleared->recipe(), nullptr);
}

TEST(MeshDetail, ALargeShapeKeepsEverySubdivisionAndBoxesHaveNone) {
  const MeshRecipe recipe{{Whole(SphereShape{0.5f, 24, 12}), Whole(TorusShape{1.0f, 0.25f}),
                           Whole(BoxShape{}), Whole(CylinderShape{0.5f, 1.0f, 24})}};
  // An empty result means the recipe is to be used as it stands. At 2000 pixels per unit the
  // sphere's radius is 1000 pixels, and its 24 sides already miss the circle by about 8.6 pixels,
  // so there is nothing to spare.
  EXPECT_FALSE(MeshDetail::ForSize(recipe, 2000.0f, 0.3f).has_value());
  const MeshRecipe boxes{{Whole(BoxShape{}), Whole(ChamferBoxShape{}), Whole(QuadShape{})}};
  // Even at one pixel per unit, flat-sided shapes have no subdivision to take away.
  EXPECT_FALSE(MeshDetail::ForSize(boxes, 1.0f, 0.3f).has_value());
}

// The outline of a round part drawn small stays within the tolerance of its circle on the
// screen, with fewer triangles than the full shape; a tiny one keeps a round outline.
TEST(MeshDetail, ASmallRoundPartHasFewerTrianglesAndItsOutlineStaysWithinTheTolerance) {
  struct Case {
    std::string what;
    MeshShape shape;
    // Both follow from the shape: the capsule's waist is at 2 / 2 - 0.5 = 0.5, and the torus's
    // outer edge at 1 + 0.25 = 1.25.
    float radius, y;  // the circle of its outline to check
  };
  const std::vector<Case> cases = {
      {"sphere's equator", SphereShape{0.5f, 24, 12}, 0.5f, 0.0f},
      {"cylinder's rim", CylinderShape{0.5f, 1.0f, 24}, 0.5f, 0.5f},
      {"capsule's waist", CapsuleShape{0.5f, 2.0f, 24, 6}, 0.5f, 0.5f},
      {"torus's outer edge", TorusShape{1.0f, 0.25f, 0, 360, 32, 12}, 1.25f, 0.0f},
  };
  constexpr float kTolerance = 0.3f;
  for (const Case& c : cases) {
    Mesh full;
    MeshShapes::Build(c.shape, full);
    for (const float pixelsPerUnit : {4.0f, 12.0f, 30.0f}) {
      const std::string what = c.what + " at " + std::to_string(pixelsPerUnit) + " px per unit";
      Mesh small;
      MeshShapes::Build(MeshDetail::ForSize(c.shape, pixelsPerUnit, kTolerance), small);
      EXPECT_LT(small.triangles().size(), full.triangles().size()) << what;
      // The depth is in mesh units, so it is multiplied up to pixels before it is compared. At 12
      // pixels per unit, 0.3 pixels allow a depth of 0.025 units.
      EXPECT_LE(DeepestChordInside(small, c.radius, c.y) * pixelsPerUnit, kTolerance + 1e-3f) << what;
      // Guards the check above, which a depth of 0 from finding no outline edge would pass.
      EXPECT_GT(DeepestChordInside(small, c.radius, c.y), 0.0f) << what << ": no outline found";
    }
  }
}

TEST(MeshDetail, CircleSidesFollowTheSizeAndStayInRange) {
  EXPECT_EQ(MeshDetail::CircleSides(0.1f, 0.3f), 3);
  EXPECT_EQ(MeshDetail::CircleSides(1e9f, 0.3f), 256);
  // No finite number of sides meets a tolerance of zero, so the upper limit is used; a radius that
  // is not a number gets the lower limit.
  EXPECT_EQ(MeshDetail::CircleSides(10.0f, 0.0f), 256);
  EXPECT_EQ(MeshDetail::CircleSides(std::nanf(""), 0.3f), 3);
  int last = 0;
  for (const float r : {1.0f, 2.0f, 5.0f, 10.0f, 30.0f, 100.0f}) {
    const int sides = MeshDetail::CircleSides(r, 0.3f);
    // A larger circle may keep the same count but must not get fewer sides.
    EXPECT_GE(sides, last) << r;
    last = sides;
  }
}

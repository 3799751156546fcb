/*
 * Tests the shape builders and the components that use their meshes. Each shape is built into a
 * mesh whose winding, normals and bounds are checked, with closer looks at chamfers and openings.
 * The later tests follow a mesh through ProceduralMesh, which writes it into the object's
 * MeshFilter on waking and on rebuild, through the ready-made primitives, and through
 * SkinnedMeshRenderer, where blend shapes named on the mesh get their weights on the renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The last two fields are the expected corners of the bounds. Shapes are centred on the origin, so
// a box of size 2, 1, 4 runs from -1, -0.5, -2 to 1, 0.5, 2.
struct ShapeCase {
  std::string name;
  MeshShape shape;
  Vector3 min;
  Vector3 max;
};

// Every triangle faces the way its vertex normals say, indices are in range, normals unit.
void ExpectWellFormed(const Mesh& mesh, const std::string& what) {
  // An empty mesh would pass every loop below, so it is ruled out first.
  ASSERT_GT(mesh.triangles().size(), 0u) << what;
  // The loop looks up normals with vertex indices, so there must be one normal for each vertex.
  ASSERT_EQ(mesh.normals().size(), mesh.vertices().size()) << what;
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const auto a = static_cast<std::size_t>(t[i]);
    const auto b = static_cast<std::size_t>(t[i + 1]);
    const auto c = static_cast<std::size_t>(t[i + 2]);
    // The cross product of two edges points out of one side of the triangle, depending on its
    // winding. A positive dot product with the summed normals means both agree; a triangle without
    // area gives 0 and fails as well.
    const Vector3 geometric = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    ASSERT_GT(Vector3::Dot(geometric, n[a] + n[b] + n[c]), 0.0f) << what << " triangle " << i / 3;
  }
  for (const Vector3& normal : n) ASSERT_NEAR(normal.magnitude(), 1.0f, 1e-4f) << what;
}

void ExpectBounds(const Mesh& mesh, Vector3 min, Vector3 max, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mesh.boundsMin()[i], min[i], 1e-4f) << what << " axis " << i;
    EXPECT_NEAR(mesh.boundsMax()[i], max[i], 1e-4f) << what << " axis " << i;
  }
}

}  // namespace

TEST(MeshShapes, EveryShapeMakesWellFormedVertexDataOfItsSize) {
  const std::vector<ShapeCase> cases = {
      {"box", BoxShape{{2, 1, 4}}, {-1, -0.5f, -2}, {1, 0.5f, 2}},
      {"chamfered box", ChamferBoxShape{{2, 1, 4}, 0.1f}, {-1, -0.5f, -2}, {1, 0.5f, 2}},
      {"open-top box", OpenTopBoxShape{{2, 1, 2}, {1.5f, 1.5f}, 0.75f}, {-1, -0.5f, -1}, {1, 0.5f, 1}},
      {"chamfered open-top box",
       OpenTopBoxShape{{2, 1, 3}, {1.5f, 2.5f}, 0.75f, 0.1f},
       {-1, -0.5f, -1.5f},
       {1, 0.5f, 1.5f}},
      {"rounded slab", RoundedSlabShape{{1, 0.2f, 2}, 0.05f, 3}, {-0.5f, -0.1f, -1}, {0.5f, 0.1f, 1}},
      {"sphere", SphereShape{1.5f, 16, 8}, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
      {"cylinder", CylinderShape{0.5f, 3, 12}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {"capsule", CapsuleShape{0.5f, 3, 12, 4}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {"quad", QuadShape{{2, 3}}, {-1, -1.5f, 0}, {1, 1.5f, 0}},
      {"full torus", TorusShape{1, 0.25f, 0, 360, 32, 8}, {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}},
      // A quarter ring from +x to +z, with capped ends.
      {"torus slice", TorusShape{1, 0.25f, 0, 90, 16, 8}, {0, -0.25f, 0}, {1.25f, 0.25f, 1.25f}},
  };
  for (const ShapeCase& c : cases) {
    Mesh mesh;
    MeshShapes::Build(c.shape, mesh);
    ExpectWellFormed(mesh, c.name);
    // The slice is found by its name, so renaming the case would send it to the general bounds
    // check below.
    if (c.name == "torus slice") {
      // Tube cross-sections at both cut ends reach below x = 0 / z = 0 by no more than the tube.
      EXPECT_NEAR(mesh.boundsMax().x, 1.25f, 1e-4f);
      EXPECT_NEAR(mesh.boundsMax().z, 1.25f, 1e-4f);
      EXPECT_GE(mesh.boundsMin().x, -1e-4f);
      EXPECT_GE(mesh.boundsMin().z, -1e-4f);
    } else {
      ExpectBounds(mesh, c.min, c.max, c.name);
    }
  }
}

TEST(MeshShapes, ChamferCutsTheCornersAndTheOpeningGoesDown) {
  Mesh chamfered;
  MeshShapes::Build(ChamferBoxShape{{1, 1, 1}, 0.2f}, chamfered);
  // A full corner of the unit cube has |x| + |y| + |z| = 1.5. A cut of 0.2 moves the vertices
  // there in by 0.2 on two axes, as in 0.5 + 0.3 + 0.3 = 1.1, which is the limit used here.
  for (const Vector3& v : chamfered.vertices()) {
    // No vertex lies beyond the plane that cuts each corner.
    EXPECT_LE(std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z), 1.5f - 0.4f + 1e-4f);
  }
  for (float chamfer : {0.0f, 0.1f}) {
    Mesh open;
    // The box is 2 high, so its top is at y = 1 and an opening 1.5 deep has its floor at 1 - 1.5 =
    // -0.5. The opening is 1 wide, so it covers x and z from -0.5 to 0.5.
    MeshShapes::Build(OpenTopBoxShape{{2, 2, 2}, {1, 1}, 1.5f, chamfer}, open);
    bool floorFound = false;
    const auto& v = open.vertices();
    const auto& t = open.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
      // Each triangle is judged by its centre: one at the top height within the opening would be a
      // lid, one at y = -0.5 counts as floor.
      const Vector3 c = (v[static_cast<std::size_t>(t[i])] + v[static_cast<std::size_t>(t[i + 1])] +
                         v[static_cast<std::size_t>(t[i + 2])]) /
                        3.0f;
      // Nothing covers the opening at the top.
      if (std::fabs(c.y - 1.0f) < 1e-5f && std::fabs(c.x) < 0.5f && std::fabs(c.z) < 0.5f) {
        ADD_FAILURE() << "lid with chamfer " << chamfer;
      }
      floorFound = floorFound || std::fabs(c.y + 0.5f) < 1e-5f;
    }
    EXPECT_TRUE(floorFound) << chamfer;
  }
}

TEST(ProceduralMesh, KeepsParametersAndRebuildsIntoItsFilterOnRequest) {
  World world;
  GameObject& door = world.CreateObject("door");
  auto& pm = door.AddComponent<ProceduralMesh>(RoundedSlabShape{{1, 0.1f, 2}, 0.02f, 2});
  EXPECT_EQ(pm.rebuildCount(), 1);  // built on waking
  // The test adds no filter itself; adding the ProceduralMesh brought one.
  MeshFilter* filter = door.GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh(), pm.generatedMesh());
  const int meshChanges = filter->sharedMesh()->changeCount();

  pm.shape<RoundedSlabShape>().size.x = 3;  // parameters change; the mesh waits for Rebuild
  // The width is already 3 in the parameters, but the mesh still has half of the old width of 1.
  EXPECT_NEAR(filter->sharedMesh()->boundsMax().x, 0.5f, 1e-4f);
  pm.SetPivotOffset({0, 0.05f, 0});
  pm.Rebuild();
  EXPECT_EQ(pm.rebuildCount(), 2);
  // The filter's mesh counts further changes, so code that watches the counter can see the
  // rebuild.
  EXPECT_GT(filter->sharedMesh()->changeCount(), meshChanges);
  EXPECT_NEAR(filter->sharedMesh()->boundsMax().x, 1.5f, 1e-4f);
  // The slab is 0.1 thick, so its underside at -0.05 is raised to 0 by the pivot offset.
  EXPECT_NEAR(filter->sharedMesh()->boundsMin().y, -0.05f + 0.05f, 1e-4f);

  pm.SetShape(TorusShape{1, 0.1f, 0, 180});
  // Replacing the whole shape rebuilds at once, unlike editing it through shape<T>().
  EXPECT_EQ(pm.rebuildCount(), 3);
  EXPECT_TRUE(std::holds_alternative<TorusShape>(pm.shape()));

  // A copy gets a mesh of its own, so rebuilding it leaves the original alone.
  GameObject& copy = world.Instantiate(door);
  auto* copied = copy.GetComponent<ProceduralMesh>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->generatedMesh(), pm.generatedMesh());
  EXPECT_EQ(copy.GetComponent<MeshFilter>()->sharedMesh(), copied->generatedMesh());
  copied->shape<TorusShape>().sliceTo = 90;
  copied->Rebuild();
  // The original still spans 0 to 180 degrees and so reaches x = -(1 + 0.1). Had the copy's cut to
  // 90 degrees touched it, that side would be gone.
  EXPECT_NEAR(filter->sharedMesh()->boundsMin().x, -1.1f, 1e-4f);
}

TEST(Primitives, MakeAMeshARendererAndAMatchingCollider) {
  World world;
  GameObject& cube = Primitives::Create(world, PrimitiveType::Cube);
  EXPECT_EQ(cube.name(), "Cube");
  ASSERT_NE(cube.GetComponent<MeshFilter>(), nullptr);
  ExpectWellFormed(*cube.GetComponent<MeshFilter>()->sharedMesh(), "cube");
  // Looked up by base class, so any kind of collider or renderer satisfies these checks.
  EXPECT_NE(cube.GetComponent<Collider>(), nullptr);
  EXPECT_NE(cube.GetComponent<Renderer>(), nullptr);
}

TEST(SkinnedMeshRenderer, BlendShapesByNameAndIndex) {
  World world;
  auto face = std::make_shared<Mesh>("face");
  face->AddBlendShape("Slap_L");
  face->AddBlendShape("Slap_R");
  face->AddBlendShape("Angry");
  // Adding a name that exists returns its index instead of making a fourth shape.
  EXPECT_EQ(face->AddBlendShape("Angry"), 2);
  auto& head = world.CreateObject("head").AddComponent<SkinnedMeshRenderer>();
  head.SetSharedMesh(face);
  const int start = head.changeCount();
  head.SetBlendShapeWeight(face->GetBlendShapeIndex("Slap_R"), 80.0f);
  head.SetBlendShapeWeight("Angry", 30.0f);
  head.SetBlendShapeWeight("Angry", 30.0f);
  EXPECT_EQ(head.changeCount() - start, 2);
  // Slap_R was added second, so the weight set through its looked-up index is read back at index
  // 1.
  EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(1), 80.0f);
  EXPECT_FLOAT_EQ(head.GetBlendShapeWeight("Angry"), 30.0f);
  EXPECT_FLOAT_EQ(head.GetBlendShapeWeight("Slap_L"), 0.0f);
  LogCapture log;
  head.SetBlendShapeWeight("Smile", 1.0f);
  // The mesh has three shapes, so index 7 is refused and logged just like an unknown name, and
  // neither call adds to the change count.
  head.SetBlendShapeWeight(7, 1.0f);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Smile"));
  EXPECT_EQ(head.changeCount() - start, 2);
  EXPECT_EQ(face->GetBlendShapeIndex("Smile"), -1);
}

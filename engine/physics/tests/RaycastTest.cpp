/*
 * Exercises ray casts through the Physics facade, together with the layer name table. Each fixture
 * test gets its own world, puts shapes on or beside a ray running along +z from the origin, and
 * compares the hit with distances worked out by hand. Because the ray starts at zero and has unit
 * length, an entry distance equals the z of the entry point. Layer names outlive a single test, so
 * the test that sets one clears it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-4f;

// Carries a number so a test can tell which component a lookup reached.
struct Marker : Component {
  int id = 0;
};

// A world with a ray along +z from the origin and helpers to place shapes on it.
class RaycastFixture : public ::testing::Test {
 protected:
  World world;
  // Makes the world current for the Physics calls. It must be declared after world, since members
  // are built in order and destroyed in reverse.
  World::Scope scope{world};
  Ray ray{{0.0f, 0.0f, 0.0f}, Vector3::forward()};

  SphereCollider& Sphere(const std::string& name, Vector3 at, float radius, int layer = 0) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    auto& c = go.AddComponent<SphereCollider>();
    // Setting the radius after the component is added is fine, because shapes read their sizes at
    // cast time.
    c.SetRadius(radius);
    return c;
  }
  BoxCollider& Box(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    auto& c = go.AddComponent<BoxCollider>();
    c.SetSize(size);
    return c;
  }
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject().name());
    return out;
  }
};

}  // namespace

// The colliders are enabled as box, far, big, so the winner comes last in the list: best starts at
// 4, ignores 9 and is replaced by 3.
TEST_F(RaycastFixture, NearestEntryWinsThroughOverlappingCollidersWhateverTheOrder) {
  // The big sphere's centre is farther away but its surface is nearer than the box's.
  Box("box", {0, 0, 5}, {2, 2, 2});  // enters at 4
  Sphere("far", {0, 0, 10}, 1.0f);   // enters at 9
  Sphere("big", {0, 0, 6}, 3.0f);    // enters at 3, overlaps the box
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject().name(), "big");
  EXPECT_NEAR(hit.distance, 3.0f, kTol);
  EXPECT_EQ(hit.point, (Vector3{0, 0, 3}));
  // The ray meets the front of the ball, where the outward normal points back along -z.
  EXPECT_EQ(hit.normal, Vector3::back());
  EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"big", "box", "far"}));
}

// Entries lie at 1.5 for near8, 3.5 for mid0, 5.5 for far10 and 0.8 for ignored, so the last comes
// first once its layer is let in.
TEST_F(RaycastFixture, LayerMaskFiltersByTheObjectsLayer) {
  Sphere("near8", {0, 0, 2}, 0.5f, 8);
  Sphere("mid0", {0, 0, 4}, 0.5f, 0);
  Sphere("far10", {0, 0, 6}, 0.5f, 10);
  Sphere("ignored", {0, 0, 1}, 0.2f, 2);
  struct Case {
    int mask;
    std::vector<std::string> hits;
  };
  // The shift binds tighter than the or, so 1 << 10 | 1 is 1025, layers 10 and 0, and 256 is layer
  // 8 alone.
  const std::vector<Case> cases = {
      {Physics::DefaultRaycastLayers, {"near8", "mid0", "far10"}},
      {Physics::AllLayers, {"ignored", "near8", "mid0", "far10"}},
      {256, {"near8"}},
      {1 << 10 | 1, {"mid0", "far10"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Mathf::Infinity, c.mask)), c.hits) << "mask " << c.mask;
    RaycastHit hit;
    // 100 lies beyond every entry, so only the mask decides whether anything is hit.
    EXPECT_EQ(Physics::Raycast(ray, hit, 100.0f, c.mask), !c.hits.empty());
    if (!c.hits.empty()) {
      EXPECT_EQ(hit.gameObject().name(), c.hits.front());
    }
  }
}

TEST_F(RaycastFixture, MaximumDistanceCountsToTheEntryPoint) {
  Sphere("s", {0, 0, 10}, 1.0f);  // enters at 9
  EXPECT_FALSE(Physics::Raycast(ray, 8.99f));
  EXPECT_TRUE(Physics::Raycast(ray, 9.01f));
  // This and the next two casts are refused in Collider::Raycast before the shape is asked.
  EXPECT_FALSE(Physics::Raycast(ray, -1.0f));
  EXPECT_FALSE(Physics::Raycast(ray, std::nanf("")));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, Vector3::zero()}));
  EXPECT_TRUE(Physics::RaycastAll(ray, 5.0f).empty());
}

// Entries would be at 1.5, 3.5, 5.5 and 7.5 for a to d, so reaching d proves that each nearer
// collider was passed over for its own reason.
TEST_F(RaycastFixture, InactiveDisabledDestroyedAndStartInsideCollidersAreNotHit) {
  SphereCollider& a = Sphere("a", {0, 0, 2}, 0.5f);
  SphereCollider& b = Sphere("b", {0, 0, 4}, 0.5f);
  SphereCollider& c = Sphere("c", {0, 0, 6}, 0.5f);
  // The origin is the ball's center, so the squared distance less the squared radius is 0 - 1, and
  // RaySphere::Enter reports no entry.
  Sphere("around", {0, 0, 0}, 1.0f);  // the ray starts inside it
  Sphere("d", {0, 0, 8}, 0.5f);
  a.gameObject().SetActive(false);
  b.SetEnabled(false);
  // No step runs before the next cast, so this covers an object whose destruction has only been
  // requested.
  world.Destroy(&c.gameObject());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject().name(), "d");
  world.Step(0.1f);  // c is gone for good; a comes back
  a.gameObject().SetActive(true);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  // Wherever enabling again puts a in the list, it wins by its distance of 1.5 against 7.5.
  EXPECT_EQ(hit.gameObject().name(), "a");
}

TEST_F(RaycastFixture, ShapesFollowTheirTransformAndCenter) {
  // Each shape put across the ray so that its near surface is at z = 5.
  struct Case {
    std::string name;
    std::function<void(GameObject&)> build;
  };
  const std::vector<Case> cases = {
      {"scaled sphere",
       [](GameObject& go) {
         // The largest scale, 4 on y, sets the radius, so entry is at 9 - 4 = 5; the z scale of 2
         // would have given 7.
         go.transform().SetPosition({0, 0, 9});
         go.transform().SetLocalScale({1, 4, 2});
         go.AddComponent<SphereCollider>().SetRadius(1.0f);  // radius 4 after scale
       }},
      {"turned box",
       [](GameObject& go) {
         // The quarter turn lays the length of 2 along the ray, so the near face is at 6 - 1 = 5;
         // unturned it would be at 5.5.
         go.transform().SetPosition({0, 0, 6});
         go.transform().SetEulerAngles({0, 90, 0});
         go.AddComponent<BoxCollider>().SetSize({2, 1, 1});  // local x now along z
       }},
      {"offset box",
       [](GameObject& go) {
         go.transform().SetPosition({0, 0, 5});
         auto& box = go.AddComponent<BoxCollider>();
         // The offset moves the middle to z 6, and half the depth of 2 brings the near face back
         // to 5.
         box.SetCenter({0, 0, 1});
         box.SetSize({1, 1, 2});
       }},
      {"box under a turned, scaled parent",
       [](GameObject& go) {
         // The child is attached before its parent moves, so it has to follow. Its local -0.5
         // doubles to -1, which puts it at 7 - 1 = 6, and the doubled half size of 1 gives 5.
         GameObject& child = go.world().CreateObject("child", &go.transform());
         go.transform().SetPosition({0, 0, 7});
         go.transform().SetEulerAngles({0, 0, 90});
         go.transform().SetLocalScale({2, 2, 2});
         child.transform().SetLocalPosition({0, 0, -0.5f});
         child.AddComponent<BoxCollider>();  // world z 6 +- 1
       }},
      {"capsule side",
       [](GameObject& go) {
         // The ray crosses the straight side at mid height, one radius before the axis: 5.5 - 0.5
         // = 5.
         go.transform().SetPosition({0, 0, 5.5f});
         go.AddComponent<CapsuleCollider>();  // radius 0.5, along y
       }},
      {"capsule end",
       [](GameObject& go) {
         // Half the default height of 2 lies before the center, so the tip of the end ball is at 6
         // - 1 = 5.
         go.transform().SetPosition({0, 0, 6});
         go.AddComponent<CapsuleCollider>().SetDirection(2);  // spans z 5..7
       }},
      {"plane",
       [](GameObject& go) {
         go.transform().SetPosition({0, 0, 5});
         go.transform().SetEulerAngles({-90, 0, 0});  // up turned to -z, facing the ray
         go.AddComponent<PlaneCollider>();
       }},
      {"plane from behind",
       [](GameObject& go) {
         go.transform().SetPosition({0, 0, 5});
         // Up now points along +z with the ray, so CastShape has to flip the normal for the shared
         // check below to hold.
         go.transform().SetEulerAngles({90, 0, 0});
         go.AddComponent<PlaneCollider>();
       }},
  };
  for (const Case& c : cases) {
    GameObject& go = world.CreateObject(c.name);
    c.build(go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit)) << c.name;
    // A transform counts as its own child here, which lets one check serve both the single objects
    // and the box sitting on a child.
    EXPECT_TRUE(hit.transform().IsChildOf(go.transform())) << c.name;
    EXPECT_NEAR(hit.distance, 5.0f, kTol) << c.name;
    EXPECT_EQ(hit.normal, Vector3::back()) << c.name;
    // Every case is hit at distance 5, so an object left active would win the tie against the next
    // one.
    go.SetActive(false);
  }
}

// The gaps to the ray are 0.1 for the sphere, 0.01 for the box and 0.51 for the capsule.
TEST_F(RaycastFixture, MissesBesideShapesAndOutsideABoundedPlane) {
  Sphere("sphere", {0.6f, 0, 5}, 0.5f);
  Box("box", {0, 0.51f, 5}, {1, 1, 1});
  GameObject& capsule = world.CreateObject("capsule");
  capsule.transform().SetPosition({0, 1.51f, 5});  // bottom end at y 0.51
  capsule.AddComponent<CapsuleCollider>();
  GameObject& plane = world.CreateObject("plane");
  plane.transform().SetPosition({0, -6, 5});
  plane.transform().SetEulerAngles({-90, 0, 0});
  auto& pc = plane.AddComponent<PlaneCollider>();  // spans y -11..-1: misses
  EXPECT_FALSE(Physics::Raycast(ray));
  // Half of infinity is still infinity, so no local coordinate exceeds it, and the same plane is
  // now hit at z 5.
  pc.SetSize(PlaneCollider::Unbounded());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject().name(), "plane");
}

// The shape sits on the child and the marker on the parent, as when a model hangs below the object
// that holds its data.
TEST_F(RaycastFixture, HitObjectLeadsToComponentsOnItOrItsParents) {
  GameObject& chip = world.CreateObject("chip");
  chip.AddComponent<Marker>().id = 7;
  GameObject& model = world.CreateObject("model", &chip.transform());
  model.transform().SetPosition({0, 0, 3});
  model.AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  // GetComponent looks at the hit object alone, so the parent's marker must not turn up.
  EXPECT_EQ(hit.collider->GetComponent<Marker>(), nullptr);
  ASSERT_NE(hit.collider->GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(hit.transform().GetComponentInParent<Marker>()->id, 7);
}

// The original is 5 units above the ray with a radius of 0.5, so only the copy can be hit, at 4 -
// 0.5 = 3.5. Copying a collider does not copy its registration; the copy has to enter the list
// through its own OnEnable.
TEST_F(RaycastFixture, InstantiatedCollidersAreHitToo) {
  SphereCollider& original = Sphere("original", {0, 5, 0}, 0.5f);
  GameObject& copy = world.Instantiate(original.gameObject(), Vector3{0, 0, 4}, Quaternion::identity());
  ASSERT_NE(copy.GetComponent<SphereCollider>(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(&hit.gameObject(), &copy);
  EXPECT_NEAR(hit.distance, 3.5f, kTol);
}

TEST(LayerMask, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  LayerMask::SetLayerName(8, "Cards");
  EXPECT_EQ(LayerMask::LayerToName(8), "Cards");
  // Cards is bit 8 only because of the naming above; the unknown name adds no bit and does not
  // spoil the others.
  EXPECT_EQ(LayerMask::GetMask({"Cards", "UI", "unknown"}), 256 | 32);
  EXPECT_TRUE(LayerMask(256).Contains(8));
  EXPECT_FALSE(LayerMask(256).Contains(9));
  // All 32 bits are set, so it is the range check that refuses 32; shifting a 32-bit value that
  // far would be undefined.
  EXPECT_FALSE(LayerMask(-1).Contains(32));
  EXPECT_TRUE(LayerMask(-1).Contains(31));
  // The table is shared by the whole program, so the name is removed before other tests can see
  // it.
  LayerMask::SetLayerName(8, "");
  EXPECT_EQ(LayerMask::NameToLayer("Cards"), -1);
}

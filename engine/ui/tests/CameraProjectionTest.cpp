/*
 * Checks camera projection both ways, the choice of the main camera, and the mapping of screen
 * points onto colliders and UI rectangles. Tests start from a new world with one tagged camera and
 * a 1000 x 2000 screen, so expected pixels follow from an aspect of 0.5. A projected point keeps
 * its depth in z, and the way back needs that depth to return to the same world point. The
 * rectangle tests pass either a camera or null, where null means that world x and y already are
 * pixels.
 */
#include <gtest/gtest.h>

#include "engine/testing/ExpectNear.h"

#include <vector>

#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

class CameraFixture : public ::testing::Test {
 protected:
  World world;
  // Camera::main() and Screen::Current() take no world, so the scope has to be open before SetUp
  // uses them. Declared after the world, it also closes before the world is destroyed.
  World::Scope scope{world};
  Camera* camera = nullptr;

  void SetUp() override {
    Screen::Current().SetResolution(1000, 2000);
    GameObject& go = world.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 13, -15});
    go.transform().SetEulerAngles({35, 10, 0});
    camera = &go.AddComponent<Camera>();
  }
};

}  // namespace

TEST_F(CameraFixture, MainIsTheActiveTaggedCamera) {
  // This camera has no tag, so it shows up in allCameras() but does not step in as main() when the
  // tagged one is disabled.
  Camera& other = world.CreateObject("other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{camera, &other}));
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  world.Destroy(&other.gameObject());
  // The list is read after a full frame, once the destruction has gone through; the reference
  // `other` must not be used from here on.
  world.Step(0.1f);
  EXPECT_TRUE(Camera::allCameras().empty());
  camera->gameObject().SetActive(false);
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::main(), nullptr);  // enabled, but on an inactive object
  camera->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), camera);
  // The lookup belongs to the world in scope: the tagged camera is still active in the first
  // world, yet an empty second one has no main camera.
  World elsewhere;
  World::Scope inOther(elsewhere);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraFixture, WorldScreenRoundTripsInBothProjections) {
  // All of these lie in front of the tilted camera, which the perspective pass needs for the way
  // back to work.
  const std::vector<Vector3> points = {{0, 0, 0}, {3, -2, 7}, {-4, 5, 20}, {0.5f, 12, -10}};
  for (bool ortho : {false, true}) {
    camera->SetOrthographic(ortho);
    camera->SetOrthographicSize(7.0f);
    camera->SetFieldOfView(50.0f);
    for (Vector3 p : points) {
      const Vector3 screen = camera->WorldToScreenPoint(p);
      ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f, ortho ? "ortho world" : "persp world");
      const Vector3 viewport = camera->WorldToViewportPoint(p);
      ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 2e-2f, "viewport to screen");
      // The tolerances agree across units: 1e-5 of a viewport 2000 pixels high is 0.02 pixels, the
      // limit used one line up.
      ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-5f, "screen to viewport");
      // The ray through the point's screen position passes through the point.
      const Ray ray = camera->ScreenPointToRay(screen);
      // The dot product gives the distance along the ray to the spot nearest p, so if the ray
      // missed p, the gap would show up as the error below.
      const float along = Vector3::Dot(p - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), p, 2e-3f, "ray");
    }
  }
}

TEST_F(CameraFixture, KnownProjections) {
  camera->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
  camera->SetFieldOfView(90.0f);  // half height = distance
  // Aspect 0.5: at distance 10 the view is 10 wide and 20 high.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {500, 1000, 10}, 1e-3f, "centre");
  // Half the view is 5 wide and 10 high here, so this point is the corner pixel, and z still holds
  // the distance of 10.
  ExpectNear(camera->WorldToScreenPoint({5, 10, 10}), {1000, 2000, 10}, 1e-2f, "top right");
  ExpectNear(camera->WorldToViewportPoint({-5, -10, 10}), {0, 0, 10}, 1e-5f, "bottom left");
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4.0f);  // 4 wide, 8 high whatever the distance
  ExpectNear(camera->WorldToViewportPoint({2, 4, 99}), {1, 1, 99}, 1e-5f, "ortho corner");
  const Ray ray = camera->ScreenPointToRay({0, 0, 0});
  ExpectNear(ray.direction, Vector3::forward(), 1e-6f, "ortho ray direction");
  // Orthographic rays share one direction and differ in origin: pixel (0, 0) starts at minus half
  // the 4 x 8 view. The 0.3 is the camera's near distance, which this test leaves at its default.
  ExpectNear(ray.origin, {-2, -4, 0.3f}, 1e-4f, "ortho ray origin on the near plane");
  // A camera drawing into the right half of the screen.
  camera->SetRect({0.5f, 0, 0.5f, 1});
  // Viewport x 0 is the left edge of the camera's own rectangle: 0.5 of 1000 pixels is 500.
  ExpectNear(camera->ViewportToScreenPoint({0, 0, 0}), {500, 0, 0}, 1e-3f, "viewport rect");
}

TEST_F(CameraFixture, ChangeCounterCountsRealChanges) {
  const int start = camera->changeCount();
  camera->SetBackgroundColor({0, 1, 0, 1});
  camera->SetBackgroundColor({0, 1, 0, 1});
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetOrthographic(true);
  camera->SetFieldOfView(500.0f);  // kept at 179
  // The colour counts once because the second call sets the same value; clear flags, projection
  // and field of view add one each. A clamped value still counts when it differs from the one
  // before.
  EXPECT_EQ(camera->changeCount() - start, 4);
  EXPECT_EQ(camera->fieldOfView(), 179.0f);
  EXPECT_EQ(camera->backgroundColor(), (Color{0, 1, 0, 1}));
}

TEST_F(CameraFixture, PointerRayHitsWhatIsDrawnUnderIt) {
  GameObject& node = world.CreateObject("node");
  node.transform().SetPosition({2, 0, 3});
  node.SetLayer(9);
  node.AddComponent<SphereCollider>().SetRadius(0.4f);
  const Vector3 screen = Camera::main()->WorldToScreenPoint({2, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(screen), hit, 100.0f, 1 << 9));
  EXPECT_EQ(&hit.gameObject(), &node);
  // The camera at (0, 13, -15) is about 22 units from the node, so a reach of 100 hits the sphere
  // and a reach of 10 stops short, with the same layer mask.
  EXPECT_FALSE(Physics::Raycast(Camera::main()->ScreenPointToRay(screen), hit, 10.0f, 1 << 9));
}

TEST_F(CameraFixture, ScreenPointToLocalPointInRectangle) {
  // An overlay rectangle (no camera): world x, y are pixels.
  GameObject& panel = world.CreateUIObject("panel");
  auto& rect = static_cast<RectTransform&>(panel.transform());
  rect.SetPosition({300, 400, 0});
  rect.SetSizeDelta({200, 100});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {350, 380}, nullptr, local));
  // Local coordinates count from the pivot in the middle: 350 - 300 = 50 and 380 - 400 = -20. The
  // rectangle spans x 200 to 400, so 450 is outside.
  EXPECT_EQ(local, (Vector2{50, -20}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {350, 380}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {450, 380}, nullptr));

  // A world-space rectangle seen through the camera: a world point's screen position maps
  // back to that point's local coordinates.
  rect.SetPosition({1, 2, 5});
  rect.SetEulerAngles({20, 10, 0});
  rect.SetLocalScale({0.01f, 0.01f, 0.01f});
  const Vector3 point = rect.TransformPoint({30, -40, 0});
  // The depth is dropped here; the rectangle's own plane supplies it again when the ray through
  // this pixel is intersected with it.
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, point);
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local));
  EXPECT_NEAR(local.x, 30.0f, 0.05f);
  EXPECT_NEAR(local.y, -40.0f, 0.05f);
  // Seen edge-on, no point of the plane is under the pointer.
  camera->transform().SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
  // Turned by 90 degrees, the plane runs parallel to the orthographic rays, so there is no single
  // intersection to report and the call returns false.
  rect.SetPositionAndRotation({0, 0, 5}, Quaternion::Euler(0, 90, 0));
  camera->SetOrthographic(true);
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {500, 1000}, camera, local));
}

TEST_F(CameraFixture, WorldPointToALocalPointOfAScaledCanvasRectangle) {
  // What the board tutorial does to put its finger over a node: project through the main
  // camera, then into an overlay rectangle of a canvas drawn at half the reference size.
  Screen::Current().SetResolution(621, 1344);
  GameObject& canvas = world.CreateUIObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& overlay = world.CreateUIObject("overlay", &canvas.transform());
  auto& rect = static_cast<RectTransform&>(overlay.transform());
  rect.SetAnchoredPosition({100, 200});
  rect.SetSizeDelta({400, 400});

  const Vector3 node{2, 1, 3};
  const Vector3 screen = Camera::main()->WorldToScreenPoint(node);
  Vector2 local;
  // The canvas scale is 621 / 1242 = 0.5, so one pixel covers two canvas units. A point 100 pixels
  // right of the middle at 310.5 is 200 units from it, and 100 from the overlay's pivot.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, nullptr, local));
  // Canvas units are two pixels; the overlay's pivot sits 100, 200 units off the middle.
  EXPECT_NEAR(local.x, (screen.x - 310.5f) * 2.0f - 100.0f, 1e-2f);
  EXPECT_NEAR(local.y, (screen.y - 672.0f) * 2.0f - 200.0f, 1e-2f);
}

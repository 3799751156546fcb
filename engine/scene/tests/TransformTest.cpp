#include <gtest/gtest.h>

#include "engine/testing/ExpectNear.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

using namespace engine;

class TransformTest : public ::testing::Test {
 protected:
  World world;
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world.CreateObject(name, parent).transform();
  }
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform& parent = Make("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("child", &parent);
  EXPECT_EQ(child.position(), (Vector3{10, 0, 0}));  // made at the parent's origin
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), Vector3::right());
  ExpectNear(child.lossyScale(), {2, 2, 2});
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
  child.SetRotation(Quaternion::identity());
  EXPECT_EQ(child.localRotation(), Quaternion::Euler(0, -90, 0));
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  Transform& a = Make("a");
  a.SetLocalPosition({5, 0, 0});
  a.SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Transform& b = Make("b");
  b.SetLocalPosition({1, 1, 0});

  b.SetParent(&a);  // keeps the world pose
  ExpectNear(b.position(), {1, 1, 0});
  EXPECT_EQ(b.rotation(), Quaternion::identity());
  EXPECT_EQ(a.childCount(), 1);

  b.SetParent(nullptr, false);  // keeps the local values
  ExpectNear(b.position(), b.localPosition());
  b.SetParent(&a, false);
  ExpectNear(b.position(), a.TransformPoint(b.localPosition()));

  LogCapture log;
  a.SetParent(&b);  // would make a cycle
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent refused"));
}

TEST_F(TransformTest, HierarchyQueries) {
  Transform& root = Make("Root");
  Transform& panel = Make("Panel", &root);
  Transform& ok = Make("Ok", &panel);
  Make("Cancel", &panel);
  EXPECT_EQ(root.Find("Panel/Ok"), &ok);
  EXPECT_EQ(root.Find("Panel/None"), nullptr);
  EXPECT_EQ(&ok.root(), &root);
  EXPECT_TRUE(ok.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(ok));
  ok.SetAsLastSibling();
  EXPECT_EQ(ok.GetSiblingIndex(), 1);
  ok.SetAsFirstSibling();
  EXPECT_EQ(panel.GetChild(0).gameObject().name(), "Ok");
  EXPECT_EQ(world.Find("Root/Panel/Ok"), &ok.gameObject());
  ok.gameObject().SetActive(false);
  EXPECT_EQ(world.Find("Root/Panel/Ok"), nullptr);
  EXPECT_EQ(world.Find("Ok"), nullptr);
  EXPECT_EQ(world.FindObjectByName("Ok", true), &ok.gameObject());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  Transform& off = Make("off");
  off.gameObject().SetActive(false);
  Transform& t = Make("t");
  t.SetParent(&off);
  EXPECT_FALSE(t.gameObject().activeInHierarchy());
  t.SetParent(nullptr);
  EXPECT_TRUE(t.gameObject().activeInHierarchy());
}

TEST_F(TransformTest, RectTransformPlacesItselfInTheParentRect) {
  auto& canvas = static_cast<RectTransform&>(world.CreateUIObject("Canvas").transform());
  canvas.SetAnchorMin({0, 0});
  canvas.SetAnchorMax({0, 0});
  canvas.SetPivot({0, 0});
  canvas.SetSizeDelta({800, 600});
  EXPECT_EQ(canvas.rect(), (Rect{0, 0, 800, 600}));

  auto& stretched = static_cast<RectTransform&>(world.CreateUIObject("Fill", &canvas).transform());
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  stretched.SetSizeDelta({-20, -20});
  EXPECT_EQ(stretched.rect().size(), (Vector2{780, 580}));
  ExpectNear(stretched.localPosition(), {400, 300, 0});
  EXPECT_EQ(stretched.offsetMin(), (Vector2{10, 10}));
  EXPECT_EQ(stretched.offsetMax(), (Vector2{-10, -10}));
  stretched.SetOffsetMin({0, 0});
  EXPECT_EQ(stretched.sizeDelta(), (Vector2{-10, -10}));
  EXPECT_EQ(stretched.offsetMax(), (Vector2{-10, -10}));

  auto& button = static_cast<RectTransform&>(world.CreateUIObject("Button", &canvas).transform());
  button.SetAnchorMin({1, 0});
  button.SetAnchorMax({1, 0});  // bottom-right corner
  button.SetPivot({1, 0});
  button.SetSizeDelta({100, 50});
  button.SetAnchoredPosition({-5, 5});
  ExpectNear(button.position(), {795, 5, 0});
  const auto corners = button.GetWorldCorners();
  ExpectNear(corners[0], {695, 5, 0});
  ExpectNear(corners[2], {795, 55, 0});
  button.SetPosition({400, 300, 0});
  EXPECT_EQ(button.anchoredPosition(), (Vector2{-400, 300}));
  button.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 30);
  EXPECT_EQ(button.rect().width, 30.0f);
}

TEST_F(TransformTest, LookingStraightDownKeepsTheScreenUpAlongForward) {
  Transform& camera = Make("camera");
  camera.SetPosition({0, 10, 0});
  camera.LookAt({0, 0, 0});
  ExpectNear(camera.forward(), Vector3::down());
  ExpectNear(camera.up(), Vector3::forward());
  ExpectNear(camera.right(), Vector3::right());
}

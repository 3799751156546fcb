/*
 * Checks how World::Instantiate builds a copy: the tree, names, tags, layers and component values
 * are duplicated, references inside the tree are redirected to the copy, and the pose depends on
 * whether a parent is given. Counter carries a value and two references through the remapping,
 * Owner cannot be copied, and Recorder writes its callbacks into a journal that shows when copies
 * wake. The fixture gives every test its own World, so templates do not leak between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/testing/Recorder.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

struct Counter : Component {
  int value = 0;
  Ref<GameObject> target;  // points into the same tree in templates
  Ref<Counter> sibling;
  void RemapReferences(const CloneMap& map) override {
    // A copied Ref still points at the original's target. Remap redirects it when that target was
    // copied too and otherwise leaves it alone, as with the reference to "Outside" below.
    map.Remap(target);
    map.Remap(sibling);
  }
};

// Not copyable: Instantiate leaves it out.
struct Owner : Component {
  // The unique_ptr member removes the implicit copy constructor, which is what makes Copyable
  // false.
  std::unique_ptr<int> data = std::make_unique<int>(1);
};

// Instantiate(component) hands back the copy of that component, so it only compiles for
// types that copy: by their copy constructor or by a Clone of their own.
struct ClonesByHand : Component {
  std::unique_ptr<int> data = std::make_unique<int>(2);
  // Builds a new object with its own int, so overriding Clone is enough to count as copyable
  // despite the unique_ptr.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ClonesByHand>(); }
};
static_assert(detail::Copyable<Counter>());
static_assert(!detail::Copyable<Owner>());
static_assert(detail::Copyable<ClonesByHand>());

}  // namespace

class InstantiateTest : public ::testing::Test {
 protected:
  // Declared before world, so it is destroyed after it and teardown callbacks still have a place
  // to write.
  Journal journal;
  World world;
};

TEST_F(InstantiateTest, CopiesTheTreeWithComponentsAndRemapsInnerReferences) {
  GameObject& tpl = world.CreateObject("Card");
  tpl.SetTag("Pickup");
  tpl.SetLayer(5);
  tpl.transform().SetLocalPosition({1, 2, 3});
  GameObject& label = world.CreateObject("Label", &tpl.transform());
  GameObject& outside = world.CreateObject("Outside");
  Counter& root = tpl.AddComponent<Counter>();
  Counter& child = label.AddComponent<Counter>();
  root.value = 7;
  root.target = label;
  root.sibling = child;
  child.target = outside;  // outside the tree: stays as it is

  GameObject& copy = world.Instantiate(tpl);
  EXPECT_NE(&copy, &tpl);
  EXPECT_EQ(copy.name(), "Card");
  EXPECT_EQ(copy.tag(), "Pickup");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.transform().position(), (Vector3{1, 2, 3}));
  Counter* copyRoot = copy.GetComponent<Counter>();
  ASSERT_NE(copyRoot, nullptr);
  EXPECT_NE(copyRoot, &root);
  EXPECT_EQ(copyRoot->value, 7);
  Transform* copyLabel = copy.transform().Find("Label");
  ASSERT_NE(copyLabel, nullptr);
  EXPECT_EQ(copyRoot->target.Get(), &copyLabel->gameObject());
  EXPECT_EQ(copyRoot->sibling.Get(), copyLabel->gameObject().GetComponent<Counter>());
  EXPECT_EQ(copyLabel->gameObject().GetComponent<Counter>()->target.Get(), &outside);
  root.value = 9;
  EXPECT_EQ(copyRoot->value, 7);  // a real copy

  // Copies the whole Card tree but returns the Counter that matches root, not the one on Label.
  // Its value is 9 because root was changed after the first copy.
  Counter& second = world.Instantiate(root, &outside.transform());
  EXPECT_EQ(second.gameObject().parent(), &outside);
  EXPECT_EQ(second.value, 9);
}

TEST_F(InstantiateTest, InactiveTemplateGivesInactiveCopyThatWakesWhenSwitchedOn) {
  GameObject& tpl = world.CreateObject("tpl");
  GameObject& child = world.CreateObject("child", &tpl.transform());
  tpl.AddComponent<Recorder>(journal, "root");
  child.AddComponent<Recorder>(journal, "child");
  tpl.SetActive(false);
  // Drops the template's own Awake, OnEnable and OnDisable entries, so anything written from here
  // on comes from the copy.
  journal.clear();

  GameObject& copy = world.Instantiate(tpl);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal.empty());
  copy.SetActive(true);
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_FALSE(tpl.activeSelf());
}

TEST_F(InstantiateTest, AwakeSeesTheWholeCopy) {
  struct Finder : Component {
    bool foundChild = false;
    void Awake() override { foundChild = transform().Find("inner") != nullptr; }
  };
  GameObject& tpl = world.CreateObject("tpl");
  world.CreateObject("inner", &tpl.transform());
  tpl.AddComponent<Finder>();
  EXPECT_TRUE(world.Instantiate(tpl).GetComponent<Finder>()->foundChild);
}

TEST_F(InstantiateTest, PoseUnderAParentAndWithout) {
  GameObject& holder = world.CreateObject("holder");
  holder.transform().SetPosition({10, 0, 0});
  GameObject& tpl = world.CreateObject("tpl", &holder.transform());
  tpl.transform().SetLocalPosition({1, 0, 0});
  GameObject& free = world.Instantiate(tpl);
  EXPECT_EQ(free.parent(), nullptr);
  // The holder's 10 plus the local 1 gives 11.
  EXPECT_EQ(free.transform().position(), (Vector3{11, 0, 0}));  // keeps the world pose
  GameObject& other = world.CreateObject("other");
  GameObject& under = Instantiate(tpl, &other.transform());
  EXPECT_EQ(under.transform().localPosition(), (Vector3{1, 0, 0}));  // keeps the local values
  // The given position replaces the template's world position of (11, 0, 0).
  GameObject& placed = world.Instantiate(tpl, {0, 5, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(placed.transform().position(), (Vector3{0, 5, 0}));
  // Copying an object into itself copies only what was there before.
  GameObject& nested = world.Instantiate(tpl, &tpl.transform());
  EXPECT_EQ(nested.childCount(), 0u);
  EXPECT_EQ(tpl.childCount(), 1u);
}

TEST_F(InstantiateTest, UiLayoutAndUncopyableComponents) {
  GameObject& canvas = world.CreateUIObject("canvas");
  GameObject& tpl = world.CreateUIObject("button", &canvas.transform());
  auto& rt = static_cast<RectTransform&>(tpl.transform());
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 0});
  rt.SetSizeDelta({-10, 40});
  rt.SetAnchoredPosition({0, 25});
  tpl.AddComponent<Owner>();
  LogCapture log;
  GameObject& copy = world.Instantiate(tpl, &canvas.transform());
  // A checked cast, because a copy that got a plain Transform must fail here.
  auto* crt = dynamic_cast<RectTransform*>(&copy.transform());
  ASSERT_NE(crt, nullptr);
  EXPECT_EQ(crt->anchorMax(), (Vector2{1, 0}));
  EXPECT_EQ(crt->sizeDelta(), (Vector2{-10, 40}));
  EXPECT_EQ(crt->anchoredPosition(), (Vector2{0, 25}));
  EXPECT_EQ(copy.GetComponent<Owner>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be copied"));
}

TEST_F(InstantiateTest, CopiesStartAndUpdateLikeNewObjects) {
  GameObject& tpl = world.CreateObject("tpl");
  tpl.AddComponent<Recorder>(journal, "t");
  world.Step(0.1f);
  journal.clear();
  world.Instantiate(tpl);
  world.Step(0.1f);
  // The template started in the first step, so the single Start belongs to the copy. Both share
  // one label, hence the doubled Update and LateUpdate entries.
  EXPECT_EQ(journal, (Journal{"t.Awake", "t.OnEnable", "t.Start", "t.Update", "t.Update", "t.LateUpdate",
                              "t.LateUpdate"}));
}

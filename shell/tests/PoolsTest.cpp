/*
 * Runs the object pools, the recycler and the scene helpers against a real engine World. The
 * fixtures build a template and a holder for its copies; the tests then take objects, give them
 * back and look at active flags, parents and the order in which objects come out again. Time moves
 * through world.Step and world.RunFor alone, so a test steps the world after a Destroy, a
 * deactivation meant for the recycler or a delayed switch before it checks the effect.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "shell/pools/PartsPool.h"
#include "shell/pools/PartsRecycler.h"
#include "shell/pools/SimplePool.h"
#include "shell/utilities/UsefulExtensions.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Smallest component a SimplePool can be typed on. The pool deals in the component, and the tests
// reach the object through gameObject().
struct Marker : engine::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Four zeros are no valid rotation. Get takes them as "keep the template's rotation", while
// identity is a real request for no turn.
constexpr Quaternion kNoRotation{0.0f, 0.0f, 0.0f, 0.0f};

class SimplePoolTest : public ::testing::Test {
 protected:
  // The template is turned 90 degrees about y so that a copy that kept its rotation can be told
  // from one given identity.
  SimplePoolTest() {
    GameObject& t = world.CreateObject("Coin");
    t.transform().SetRotation(Quaternion::Euler({0, 90, 0}));
    templateMarker = &t.AddComponent<Marker>();
    t.SetActive(false);
    parent = &world.CreateObject("Coins");
  }
  // Owns the objects behind the two pointers below. The pools are locals of the test bodies, so
  // they are gone before the world is.
  engine::World world;
  Marker* templateMarker = nullptr;
  GameObject* parent = nullptr;
};

}  // namespace

TEST_F(SimplePoolTest, HandsOutOldestFirstAndGrowsByOne) {
  shell::SimplePool<Marker> pool(*templateMarker, 2, &parent->transform());
  EXPECT_EQ(pool.FreeCount(), 2u);
  // The two copies exist under the parent, inactive, before the first Get.
  EXPECT_EQ(parent->childCount(), 2u);
  EXPECT_FALSE(parent->child(0).activeSelf());

  Marker* a = pool.Get({1, 2, 3}, kNoRotation);
  Marker* b = pool.Get({}, Quaternion::identity());
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 1e-3f);  // the template's rotation
  EXPECT_NEAR(b->transform().eulerAngles().y, 0.0f, 1e-3f);   // the one asked for

  Marker* c = pool.Get({}, kNoRotation);  // the queue ran dry: exactly one new object
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pool.FreeCount(), 0u);
  EXPECT_EQ(parent->childCount(), 3u);

  GameObject& elsewhere = world.CreateObject("Elsewhere");
  // Moved away before its return, to show that Return deactivates an object but does not reparent
  // it.
  b->transform().SetParent(&elsewhere.transform());
  pool.Return(b);
  pool.Return(a);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(b->transform().parent(), &elsewhere.transform());  // keeps its parent
  // b went back before a, so it comes out first: the free objects form a queue, not a stack.
  EXPECT_EQ(pool.Get({}, kNoRotation), b);
  EXPECT_EQ(pool.Get({}, kNoRotation), a);
}

TEST_F(SimplePoolTest, ReturnsThatWereNotHandedOutAreIgnored) {
  shell::SimplePool<Marker> pool(*templateMarker, 1, &parent->transform());
  // Starts with no copies, so any free object counted here later would have come from the foreign
  // return.
  shell::SimplePool<Marker> other(*templateMarker, 0, nullptr);
  Marker* a = pool.Get({}, kNoRotation);
  pool.Return(a);
  pool.Return(a);               // twice
  pool.Return(templateMarker);  // never handed out
  other.Return(a);              // another pool's
  pool.Return(nullptr);
  // Of the four calls on this pool, just the first return of a counts. Had the second been queued
  // as well, a would be handed to two callers at once.
  EXPECT_EQ(pool.FreeCount(), 1u);
  EXPECT_EQ(other.FreeCount(), 0u);
  Marker* first = pool.Get({}, kNoRotation);
  // The queue is empty again, so a new object has to be made; a queued twice would show up here.
  Marker* second = pool.Get({}, kNoRotation);
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
}

TEST_F(SimplePoolTest, DestroyedObjectsAreSkipped) {
  shell::SimplePool<Marker> pool(*templateMarker, 2, &parent->transform());
  // Destroys a copy while it waits in the queue, which leaves the pool holding an entry for a dead
  // object.
  engine::Destroy(parent->child(0));
  world.Step(0.016f);
  Marker* a = pool.Get({}, kNoRotation);
  ASSERT_NE(a, nullptr);
  // After the step the destroyed child has left the parent, so index 0 now names the second copy.
  EXPECT_EQ(&a->gameObject(), &parent->child(0));  // the survivor
  Marker* b = pool.Get({}, kNoRotation);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  engine::Destroy(b->gameObject());
  world.Step(0.016f);
  // b was destroyed while handed out, so a alone goes back to the queue.
  pool.ReturnAll(false);
  EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST_F(SimplePoolTest, ReturnAllCanMoveObjectsToTheRoot) {
  shell::SimplePool<Marker> pool(*templateMarker, 2, &parent->transform());
  Marker* a = pool.Get({}, kNoRotation);
  Marker* b = pool.Get({}, kNoRotation);
  // True detaches the returned objects from their parent as well as deactivating them; false, used
  // below, leaves the parent as it is.
  pool.ReturnAll(true);
  for (Marker* m : {a, b}) {
    EXPECT_EQ(m->transform().parent(), nullptr);
    EXPECT_FALSE(m->gameObject().activeSelf());
  }
  Marker* c = pool.Get({}, kNoRotation);
  // The object came back from the scene root, so it needs a parent again before the next ReturnAll
  // can be seen to keep one.
  c->transform().SetParent(&parent->transform());
  pool.ReturnAll(false);
  EXPECT_EQ(c->transform().parent(), &parent->transform());
  EXPECT_TRUE(pool.ActiveObjects().empty());
}

namespace {

class PartsPoolTest : public ::testing::Test {
 protected:
  // The base part sits under the same holder as its copies, so child counts on the holder include
  // it. It is set before Init runs.
  PartsPoolTest() {
    GameObject& holder = world.CreateObject("Rows");
    pool = &holder.AddComponent<shell::PartsPool>();
    GameObject& base = world.CreateObject("Row", &holder.transform());
    pool->basePart = &base;
    pool->Init();
  }
  engine::World world;
  shell::PartsPool* pool = nullptr;
};

}  // namespace

TEST_F(PartsPoolTest, PartsComeOutInactiveOldestFreedFirst) {
  // Unlike SimplePool::Get, GetPart leaves the part inactive and under the pool; the caller moves
  // and activates it.
  GameObject* a = pool->GetPart();
  GameObject* b = pool->GetPart();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), &pool->gameObject());
  GameObject& list = world.CreateObject("List");
  b->transform().SetParent(&list.transform());
  b->SetActive(true);
  // Returning a part undoes both steps of the caller: it is deactivated and moved back under the
  // pool.
  pool->Return(b);
  pool->Return(a);
  pool->Return(a);  // not handed out any more: untouched
  EXPECT_EQ(pool->AvailableParts().size(), 2u);
  EXPECT_EQ(b->parent(), &pool->gameObject());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool->GetPart(), b);
  EXPECT_EQ(pool->GetPart(), a);
}

TEST_F(PartsPoolTest, RecyclerFreesDeactivatedParts) {
  pool->gameObject().AddComponent<shell::PartsRecycler>();
  GameObject& list = world.CreateObject("List");
  GameObject* kept = pool->GetPart();
  GameObject* dropped = pool->GetPart();
  for (GameObject* part : {kept, dropped}) {
    part->transform().SetParent(&list.transform());
    part->SetActive(true);
  }
  // Deactivating is the whole signal here; nobody calls Return. The recycler picks the part up
  // during the next step, while the part that is still active stays handed out.
  dropped->SetActive(false);
  world.Step(0.016f);
  ASSERT_EQ(pool->GetActive().size(), 1u);
  EXPECT_EQ(pool->GetActive()[0].Get(), kept);
  EXPECT_EQ(dropped->parent(), &pool->gameObject());
  EXPECT_EQ(kept->parent(), &list);
}

TEST_F(PartsPoolTest, InitCollectsOrCleansEverything) {
  GameObject* a = pool->GetPart();
  a->SetActive(true);
  pool->GetPart();
  // Without CleanOnInit, a second Init takes both handed-out parts back and deactivates them, so
  // old pointers such as a still refer to live but free parts.
  pool->Init();
  EXPECT_TRUE(pool->GetActive().empty());
  EXPECT_EQ(pool->AvailableParts().size(), 2u);
  EXPECT_FALSE(a->activeSelf());

  GameObject& target = world.CreateObject("Copies");
  // This part is never activated, yet CloneActive copies it: "active" means handed out by the
  // pool, not activeSelf.
  pool->GetPart();
  const auto copies = pool->CloneActive(target.transform());
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(target.childCount(), 1u);

  pool->CleanOnInit = true;
  // The list of free parts is empty at once, but the objects leave the scene during the next step,
  // hence the later child count.
  pool->Init();
  EXPECT_TRUE(pool->AvailableParts().empty());
  world.Step(0.016f);
  EXPECT_EQ(pool->gameObject().childCount(), 1u);  // only the base part is left
}

TEST(UsefulExtensionsScene, DelayedSwitchesAndRecursiveTags) {
  engine::World world;
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root.transform());
  GameObject& grandChild = world.CreateObject("GrandChild", &child.transform());
  shell::UsefulExtensions::SetTagsRecursive(root, "Board");
  shell::UsefulExtensions::SetLayersRecursive(root, 5);
  for (GameObject* o : {&root, &child, &grandChild}) {
    EXPECT_EQ(o->tag(), "Board");
    EXPECT_EQ(o->layer(), 5);
  }

  // The null entry has to be skipped by both the immediate and the delayed form.
  std::vector<GameObject*> list{&child, nullptr};
  shell::UsefulExtensions::SetActive(list, false);
  EXPECT_FALSE(child.activeSelf());
  shell::UsefulExtensions::SetActive(list, true, 0.5f);
  // 0.25 s is short of the 0.5 s delay; the next step brings the total to 0.55 s and past it.
  world.Step(0.25f);
  EXPECT_FALSE(child.activeSelf());
  world.Step(0.3f);
  EXPECT_TRUE(child.activeSelf());

  shell::UsefulExtensions::DisableAfterSeconds(grandChild, 0.2f);
  // The switch is still pending when its target dies, so it must notice that before touching the
  // object.
  engine::Destroy(grandChild);
  world.RunFor(0.5f);  // destroyed meanwhile: nothing happens
  shell::UsefulExtensions::DisableAfterSeconds(root, 0.2f);
  world.SetTimeScale(0.0f);  // real time, not game time
  world.RunFor(0.5f);
  EXPECT_FALSE(root.activeSelf());
}

namespace {
// The coroutine keeps a reference to the flag, not a copy, so the flag has to live until the
// routine has finished.
engine::Routine WaitThenMark(bool& done) {
  co_await shell::UsefulExtensions::WaitSeconds(0.3f);
  done = true;
}
}  // namespace

TEST(UsefulExtensionsScene, WaitSecondsWaitsRealTime) {
  engine::World world;
  bool done = false;
  world.StartRoutine(WaitThenMark(done));
  // With game time stopped, 0.2 s and then 0.4 s of stepped time still count against the 0.3 s
  // wait.
  world.SetTimeScale(0.0f);
  world.Step(0.2f);
  EXPECT_FALSE(done);
  world.Step(0.2f);
  EXPECT_TRUE(done);
}

/*
 * Pins down the order of component callbacks across activation, enabling, frames, destruction and
 * world teardown. Add puts a labelled Recorder on an object, its callbacks append entries such as
 * "a.Start" to the journal, and Take empties the journal so that the next expectation covers only
 * what came after. Hooks such as onUpdate let a test act from inside a callback, while world.Step
 * runs a whole frame, including the deferred destruction at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "engine/testing/Recorder.h"

using namespace engine;
using Journal = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;

  Recorder& Add(GameObject& go, const std::string& label) {
    return go.AddComponent<Recorder>(journal, label);
  }
  // Returns the entries and leaves an empty journal in the same place, where the Recorders keep
  // writing.
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(Lifecycle, ActiveObjectRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
  GameObject& go = world.CreateObject("a");
  Add(go, "a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsAndSwitchingOnRunsAwakeAtOnce) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  parent.SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  world.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.SetActive(true);
  // Each component gets Awake and OnEnable as a pair before the next one is touched, parent before
  // child.
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
  parent.SetActive(true);  // a second activation does not wake again
  EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));
  world.Step(0.1f);
  // A phase covers all components before the next begins: both Starts, then both Updates. The
  // earlier switching off and on did not use up the pending Start.
  EXPECT_EQ(Take(), (Journal{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationInsideAwake) {
  GameObject& other = world.CreateObject("other");
  other.SetActive(false);
  Add(other, "o");
  GameObject& self = world.CreateObject("self");
  self.SetActive(false);
  Recorder& s = Add(self, "s");
  Recorder& later = Add(self, "later");
  // Awake switches another object on (its Awake runs inside ours) and its own object off:
  // the rest of this object's components stay asleep.
  s.onAwake = [&] {
    other.SetActive(true);
    self.SetActive(false);
  };
  self.SetActive(true);
  // There is no s.OnEnable, since the object was already off again when s.Awake returned.
  EXPECT_EQ(Take(), (Journal{"s.Awake", "o.Awake", "o.OnEnable"}));
  EXPECT_FALSE(self.activeSelf());
  s.onAwake = nullptr;
  self.SetActive(true);
  // s woke the first time and only gets OnEnable now; later still has its Awake to come.
  EXPECT_EQ(Take(), (Journal{"s.OnEnable", "later.Awake", "later.OnEnable"}));
  (void)later;
}

TEST_F(Lifecycle, DisabledComponentSkipsEnableAndUpdateButStartsWhenEnabled) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  r.SetEnabled(false);
  // Discards Awake, OnEnable and OnDisable: the component woke when it was added, so enabling it
  // below brings no second Awake.
  Take();
  world.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  EXPECT_TRUE(r.isActiveAndEnabled());
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  GameObject& bChild = world.CreateObject("bChild", &b.transform());
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  Add(bChild, "bc");
  world.Step(0.1f);
  Take();
  // Refs turn empty once their target is destroyed. The plain references b and bChild dangle after
  // the step, so the checks go through these.
  Ref<GameObject> bRef = b;
  Ref<Recorder> childRec = bChild.GetComponent<Recorder>();
  ra.onUpdate = [&] { Destroy(b); };
  world.Step(0.1f);
  // b and its child still update and late-update in the frame of the call.
  EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "bc.Update", "a.LateUpdate", "b.LateUpdate",
                             "bc.LateUpdate", "b.OnDisable", "bc.OnDisable", "b.OnDestroy", "bc.OnDestroy"}));
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(childRec);
  EXPECT_EQ(world.objects().size(), 1u);
  // The hook captures b, which no longer exists, so it must be gone before the next step calls it.
  ra.onUpdate = nullptr;
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingATreeDisablesAllOfItThenDestroysItInTheSameOrder) {
  GameObject& root = world.CreateObject("root");
  GameObject& a = world.CreateObject("a", &root.transform());
  GameObject& a1 = world.CreateObject("a1", &a.transform());
  GameObject& b = world.CreateObject("b", &root.transform());
  GameObject& off = world.CreateObject("off", &b.transform());
  for (GameObject* go : {&root, &a, &a1, &b, &off}) Add(*go, go->name());
  off.SetActive(false);  // already off: destroyed without a second OnDisable
  Take();
  Destroy(root);
  world.Step(0.1f);
  const Journal j = Take();
  // This is also the first frame of the four live components, so 12 Start, Update and LateUpdate
  // entries come first. The last nine are four OnDisable and five OnDestroy.
  const Journal tail(j.end() - 9, j.end());
  EXPECT_EQ(tail, (Journal{"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable", "root.OnDestroy",
                           "a.OnDestroy", "a1.OnDestroy", "b.OnDestroy", "off.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& a = world.CreateObject("a");
  Recorder& ra = Add(a, "a");
  world.Step(0.1f);
  Take();
  ra.onUpdate = [&] {
    ra.onUpdate = nullptr;
    Add(world.CreateObject("n"), "n");
  };
  world.Step(0.1f);
  // n wakes at once inside a.Update, but it gets neither Update nor LateUpdate in this frame.
  EXPECT_EQ(Take(), (Journal{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
  world.Step(0.1f);
  // n.Start precedes even a.Update because Starts run before any Update; n then updates after a,
  // having been enabled later.
  EXPECT_EQ(Take(), (Journal{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(Lifecycle, DisablingAnotherDuringUpdateSkipsIt) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  world.Step(0.1f);
  Take();
  // a was enabled first, so it updates first and can switch b off before b's turn. OnDisable runs
  // inside this call, not at the end of the frame.
  ra.onUpdate = [&] { b.SetActive(false); };
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  Add(go, "b");
  Destroy(r);
  Destroy(go.transform());  // refused
  world.Step(0.1f);
  const Journal j = Take();
  // Counts one entry instead of comparing the whole journal, which also holds the callbacks of
  // "b".
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.OnDestroy"), 1);
  EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
  // The Transform counts as a component, so it and the Recorder "b" remain.
  EXPECT_EQ(go.components().size(), 2u);
}

TEST_F(Lifecycle, NeverActiveComponentGetsNoOnDestroy) {
  GameObject& go = world.CreateObject("a");
  go.SetActive(false);
  Add(go, "a");
  Destroy(go);
  world.Step(0.1f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ApplicationEventsReachActiveEnabledComponents) {
  GameObject& a = world.CreateObject("a");
  GameObject& off = world.CreateObject("off");
  Add(a, "a");
  Add(off, "off");
  // This one has already woken, so it is being inactive that keeps the events from it.
  off.SetActive(false);
  Take();
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  world.Quit();
  EXPECT_EQ(Take(), (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(Lifecycle, WorldTeardownDestroysEverything) {
  Journal j;
  {
    World w;
    w.CreateObject("a").AddComponent<Recorder>(j, "a");
  }
  // No frame ran, so Start is missing, yet teardown still gives a live component its OnDisable
  // before OnDestroy.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

// The moves between a component's states that the callbacks alone make visible: Start runs
// once per component, OnDisable only for a live one, OnDestroy only for one that woke.

TEST_F(Lifecycle, StartRunsOnceHoweverOftenTheComponentIsSwitched) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  r.SetEnabled(false);  // before its first frame: Start is still due
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
  world.Step(0.1f);
  // Two OnEnable calls before the frame still lead to a single Start.
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));

  r.SetEnabled(false);
  world.Step(0.1f);
  go.SetActive(false);  // already off: nothing more to say
  r.SetEnabled(true);   // on an inactive object: waits for the object
  EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
  go.SetActive(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, SwitchedOffInsideItsOwnOnEnableItIsNotStartedUntilLiveAgain) {
  GameObject& go = world.CreateObject("a");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  // Turns the component off again before any frame, so the Start it was due is held back.
  r.onEnable = [&] { r.SetEnabled(false); };
  go.SetActive(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  // With the hook left in place, the next SetEnabled(true) would switch the component straight off
  // again.
  r.onEnable = nullptr;
  r.SetEnabled(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, SwitchedOffInsideStartItSkipsUpdatesAndIsNotStartedAgain) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  r.onStart = [&] { go.SetActive(false); };
  Take();
  world.Step(0.1f);
  // Start counts as done although the component went off inside it, so the next activation brings
  // OnEnable and updates but no second Start.
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.OnDisable"}));
  go.SetActive(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentThatNeverWokeRunsNothing) {
  GameObject& go = world.CreateObject("a");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  Destroy(r);  // the component alone, not its object
  world.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, AnAwakeComponentThatIsOffIsDestroyedWithoutOnDisable) {
  struct Case {
    const char* how;
    bool componentOff;
    bool objectOff;
  };
  for (const Case& c : {Case{"component disabled", true, false}, Case{"object inactive", false, true},
                        Case{"both", true, true}}) {
    SCOPED_TRACE(c.how);
    GameObject& go = world.CreateObject("a");
    Recorder& r = Add(go, "a");
    // Lets the component run a normal frame first; Take below drops those entries together with
    // the OnDisable from switching it off.
    world.Step(0.1f);
    if (c.componentOff) r.SetEnabled(false);
    if (c.objectOff) go.SetActive(false);
    Take();
    Destroy(go);
    world.Step(0.1f);
    // OnDisable already ran at the switch, so destruction does not repeat it. In the "both" case
    // the second switch adds nothing either.
    EXPECT_EQ(Take(), (Journal{"a.OnDestroy"}));
  }
}

TEST_F(Lifecycle, AComponentAddedWhileItsObjectIsDestroyedNeverWakes) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  // Runs during the destruction at the end of the frame, when the object is already on its way
  // out.
  r.onDestroy = [&] { Add(go, "late"); };
  world.Step(0.1f);
  Take();
  Destroy(go);
  world.Step(0.1f);
  // No "late" entry appears: the new component gets no Awake, and therefore no OnDestroy.
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

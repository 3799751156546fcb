#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "engine/testing/Recorder.h"

// The moves between a component's states that the callbacks alone make visible: Start runs
// once per component, OnDisable only for a live one, OnDestroy only for one that woke.

using namespace engine;
using Journal = std::vector<std::string>;

class ComponentMoves : public ::testing::Test {
 protected:
  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;

  Recorder& Add(GameObject& go, const std::string& label) {
    return go.AddComponent<Recorder>(journal, label);
  }
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(ComponentMoves, StartRunsOnceHoweverOftenTheComponentIsSwitched) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  r.SetEnabled(false);  // before its first frame: Start is still due
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
  world.Step(0.1f);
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

TEST_F(ComponentMoves, SwitchedOffInsideItsOwnOnEnableItIsNotStartedUntilLiveAgain) {
  GameObject& go = world.CreateObject("a");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  r.onEnable = [&] { r.SetEnabled(false); };
  go.SetActive(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  r.onEnable = nullptr;
  r.SetEnabled(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentMoves, SwitchedOffInsideStartItSkipsUpdatesAndIsNotStartedAgain) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  r.onStart = [&] { go.SetActive(false); };
  Take();
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.OnDisable"}));
  go.SetActive(true);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentMoves, DestroyingAComponentThatNeverWokeRunsNothing) {
  GameObject& go = world.CreateObject("a");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  Destroy(r);  // the component alone, not its object
  world.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
}

TEST_F(ComponentMoves, AnAwakeComponentThatIsOffIsDestroyedWithoutOnDisable) {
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
    world.Step(0.1f);
    if (c.componentOff) r.SetEnabled(false);
    if (c.objectOff) go.SetActive(false);
    Take();
    Destroy(go);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Journal{"a.OnDestroy"}));
  }
}

TEST_F(ComponentMoves, AComponentAddedWhileItsObjectIsDestroyedNeverWakes) {
  GameObject& go = world.CreateObject("a");
  Recorder& r = Add(go, "a");
  r.onDestroy = [&] { Add(go, "late"); };
  world.Step(0.1f);
  Take();
  Destroy(go);
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

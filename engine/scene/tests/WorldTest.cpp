#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/Recorder.h"

using namespace engine;

TEST(WorldTime, ScaledAndUnscaledTimeAndFrameCount) {
  World world;
  EXPECT_EQ(Time::frameCount(), 0);
  world.Step(0.25f);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  world.SetTimeScale(2.0f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.75f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);
  Time::SetTimeScale(0.0f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.75f);
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.75f);
}

TEST(WorldTime, RunForAndRunUntil) {
  World world;
  world.RunFor(1.0f, 60.0f);
  EXPECT_EQ(world.time().frameCount, 60);
  world.RunFor(0.5f, 10.0f);
  EXPECT_EQ(world.time().frameCount, 65);
  EXPECT_NEAR(world.time().time, 1.5, 1e-5);
  EXPECT_TRUE(world.RunUntil([&] { return world.time().frameCount == 70; }, 1.0f, 10.0f));
  EXPECT_EQ(world.time().frameCount, 70);
  EXPECT_FALSE(world.RunUntil([] { return false; }, 0.5f, 10.0f));
  EXPECT_EQ(world.time().frameCount, 75);
}

TEST(WorldTime, CurrentIsTheSteppingWorld) {
  World first;
  World second;
  first.Step(1.0f);
  first.Step(1.0f);
  EXPECT_EQ(World::Current(), &second);  // newest one outside any frame
  EXPECT_EQ(Time::frameCount(), 0);

  struct Probe : Component {
    World* seen = nullptr;
    int frame = 0;
    void Update() override {
      seen = World::Current();
      frame = Time::frameCount();
    }
  };
  Probe& p = first.CreateObject("p").AddComponent<Probe>();
  first.Step(1.0f);
  EXPECT_EQ(p.seen, &first);
  EXPECT_EQ(p.frame, 3);
}

TEST(WorldScene, FindByTypeActiveOrAll) {
  World world;
  struct Marker : Component {};
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  Marker& ma = a.AddComponent<Marker>();
  Marker& mb = b.AddComponent<Marker>();
  a.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &mb);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), &ma);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(WorldScene, ComponentLookupOnSelfChildrenAndParents) {
  World world;
  struct A : Component {};
  struct B : Component {};
  GameObject& root = world.CreateObject("root");
  GameObject& mid = world.CreateObject("mid", &root.transform());
  GameObject& leaf = world.CreateObject("leaf", &mid.transform());
  A& rootA = root.AddComponent<A>();
  B& leafB = leaf.AddComponent<B>();
  EXPECT_EQ(root.GetComponentInChildren<B>(), &leafB);
  EXPECT_EQ(leaf.GetComponentInParent<A>(), &rootA);
  EXPECT_EQ(leafB.GetComponentInParent<B>(), &leafB);
  EXPECT_EQ(mid.GetComponent<A>(), nullptr);
  EXPECT_NE(leaf.GetComponent<Transform>(), nullptr);
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<B>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<B>(true), &leafB);
  EXPECT_EQ(leaf.GetComponentInParent<B>(), nullptr);  // leaf itself is now inactive
  EXPECT_EQ(leaf.GetComponentInParent<B>(true), &leafB);
  EXPECT_EQ(leaf.GetComponentInParent<A>(), &rootA);
  EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 3u);
}

TEST(WorldScene, RefsReadEmptyOnlyAfterDestruction) {
  World world;
  GameObject& go = world.CreateObject("a");
  struct C : Component {};
  C& c = go.AddComponent<C>();
  Ref<GameObject> objRef = go;
  Ref<C> compRef = c;
  Ref<Component> baseRef = compRef;
  Ref<GameObject> other = objRef;
  EXPECT_TRUE(other == objRef);
  Destroy(go);
  EXPECT_TRUE(objRef);  // still there until the end of the frame
  EXPECT_TRUE(go.IsDestroyRequested());
  world.Step(0.1f);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(compRef.Get(), nullptr);
  EXPECT_TRUE(objRef == nullptr);
  Destroy(static_cast<Object*>(nullptr));  // ignored
}

TEST(WorldScene, LoadSceneKeepsPersistentObjects) {
  std::vector<std::string> journal;
  World world;
  GameObject& keep = world.CreateObject("keep");
  world.CreateObject("keepChild", &keep.transform());
  keep.DontDestroyOnLoad();
  world.CreateObject("drop").AddComponent<Recorder>(journal, "drop");
  Ref<GameObject> keepRef = keep;
  world.LoadScene([](World& w) { w.CreateObject("fresh"); });
  EXPECT_TRUE(keepRef);
  EXPECT_NE(world.Find("keep/keepChild"), nullptr);
  EXPECT_EQ(world.Find("drop"), nullptr);
  EXPECT_NE(world.Find("fresh"), nullptr);
  EXPECT_EQ(journal.back(), "drop.OnDestroy");
}

TEST(WorldScene, LoadSceneDuringAFrameWaitsForItsEnd) {
  World world;
  struct Loader : Component {
    bool updatedAfterLoad = false;
    void Update() override {
      world().LoadScene([](World& w) { w.CreateObject("next"); });
    }
  };
  world.CreateObject("loader").AddComponent<Loader>();
  world.Step(0.1f);
  EXPECT_EQ(world.Find("loader"), nullptr);
  EXPECT_NE(world.Find("next"), nullptr);
}

TEST(WorldScene, LoadSceneFromACallbackOutsideAFrameWaitsForTheNextFrame) {
  // Asked for from inside an activation or an application event, the load must not pull
  // the caller's own object away while the engine is still walking it.
  struct Loader : Component {
    bool onPause = false;
    void Awake() override {
      if (!onPause) world().LoadScene([](World& w) { w.CreateObject("fromAwake"); });
    }
    void OnApplicationPause(bool) override {
      if (onPause) world().LoadScene([](World& w) { w.CreateObject("fromPause"); });
    }
  };
  World world;
  GameObject& waking = world.CreateObject("waking");
  waking.SetActive(false);
  waking.AddComponent<Loader>();
  waking.AddComponent<Loader>();
  world.CreateObject("child", &waking.transform());
  waking.SetActive(true);
  EXPECT_NE(world.Find("waking/child"), nullptr);
  world.Step(0.1f);
  EXPECT_EQ(world.Find("waking"), nullptr);
  EXPECT_NE(world.Find("fromAwake"), nullptr);

  GameObject& pausing = world.CreateObject("pausing");
  pausing.AddComponent<Loader>().onPause = true;
  pausing.AddComponent<Loader>().onPause = true;
  world.SetApplicationPaused(true);
  EXPECT_NE(world.Find("pausing"), nullptr);
  world.Step(0.1f);
  EXPECT_EQ(world.Find("pausing"), nullptr);
  EXPECT_EQ(world.Find("fromAwake"), nullptr);
  EXPECT_NE(world.Find("fromPause"), nullptr);
}

TEST(WorldScene, LoadSceneAskedForByAnOnDestroyOfTheOldSceneComesAfterIt) {
  struct Chain : Component {
    void OnDestroy() override {
      world().LoadScene([](World& w) { w.CreateObject("second"); });
    }
  };
  World world;
  world.CreateObject("old").AddComponent<Chain>();
  world.LoadScene([](World& w) { w.CreateObject("first"); });
  EXPECT_NE(world.Find("first"), nullptr);  // not replaced by the request made while unloading
  world.Step(0.1f);
  EXPECT_EQ(world.Find("first"), nullptr);
  EXPECT_NE(world.Find("second"), nullptr);
}

TEST(WorldScene, DestroyThroughAnotherWorldGoesToTheTargetsOwn) {
  // Two peers' worlds side by side: asking the wrong one must not touch its update lists.
  std::vector<std::string> journal;
  World first;
  World second;
  GameObject& mine = first.CreateObject("mine");
  mine.AddComponent<Recorder>(journal, "mine");
  GameObject& theirs = second.CreateObject("theirs");
  Recorder& theirRecorder = theirs.AddComponent<Recorder>(journal, "theirs");
  first.Step(0.1f);
  second.Step(0.1f);
  journal.clear();
  first.Destroy(&theirRecorder);
  first.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"mine.Update", "mine.LateUpdate"}));
  journal.clear();
  second.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"theirs.Update", "theirs.LateUpdate", "theirs.OnDisable",
                                               "theirs.OnDestroy"}));
  EXPECT_EQ(theirs.GetComponent<Recorder>(), nullptr);
  journal.clear();
  first.Step(0.1f);
  second.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"mine.Update", "mine.LateUpdate"}));
}

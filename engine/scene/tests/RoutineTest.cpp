#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Records "label@frame" at each point a routine reaches.
struct Runner : Component {
  Journal* journal = nullptr;
  void Note(const std::string& what) { journal->push_back(what + "@" + std::to_string(Time::frameCount())); }

  Routine Waits(std::string label, float seconds) {
    Note(label + ".begin");
    co_await Wait(seconds);
    Note(label + ".end");
  }
  Routine WaitsReal(std::string label, float seconds) {
    co_await WaitRealtime(seconds);
    Note(label + ".end");
  }
  Routine Frames(std::string label, int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame();
      Note(label);
    }
  }
  Routine AtEnd(std::string label) {
    co_await EndOfFrame();
    Note(label + ".end1");
    co_await EndOfFrame();
    Note(label + ".end2");
  }
  Routine Until(std::string label, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    Note(label);
  }
  Routine Inner() {
    Note("inner.begin");
    co_await NextFrame();
    Note("inner.end");
  }
  Routine Instant() {
    Note("instant");
    co_return;
  }
  Routine Outer() {
    Note("outer.begin");
    co_await Instant();
    Note("outer.afterInstant");
    co_await Inner();
    Note("outer.end");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine Forever(std::string label) {
    for (;;) {
      co_await NextFrame();
      Note(label);
    }
  }
};

class Routines : public ::testing::Test {
 protected:
  Journal journal;
  World world;
  Runner& runner = Make("runner");

  Runner& Make(const char* name) {
    Runner& r = world.CreateObject(name).AddComponent<Runner>();
    r.journal = &journal;
    return r;
  }
};

}  // namespace

TEST_F(Routines, HalfSecondWaitResumesOnTheFirstFrameAtOrAfterIt) {
  world.Step(0.1f);  // frame 1, t = 0.1
  runner.StartRoutine(runner.Waits("a", 0.5f));
  EXPECT_EQ(journal, (Journal{"a.begin@1"}));  // synchronous up to the first wait
  world.RunFor(0.4f, 10.0f);                   // frames 2..5, t = 0.5: 0.4 s since the start
  EXPECT_EQ(journal.size(), 1u);
  world.Step(0.1f);  // t = 0.6
  EXPECT_EQ(journal.back(), "a.end@6");

  journal.clear();
  runner.StartRoutine(runner.Waits("b", 0.5f));
  world.Step(0.3f);
  world.Step(0.3f);  // passes 0.5 s part-way through this frame
  EXPECT_EQ(journal, (Journal{"b.begin@6", "b.end@8"}));
}

TEST_F(Routines, ZeroWaitsTakeOneFrame) {
  runner.StartRoutine(runner.Waits("zero", 0.0f));
  runner.StartRoutine(runner.Frames("frame", 1));
  EXPECT_EQ(journal, (Journal{"zero.begin@0"}));
  world.Step(0.1f);
  EXPECT_EQ(journal, (Journal{"zero.begin@0", "zero.end@1", "frame@1"}));

  // Waits that make no sense last a frame as well, rather than for ever.
  journal.clear();
  runner.StartRoutine(runner.Waits("negative", -1.0f));
  runner.StartRoutine(runner.Waits("nan", std::nanf("")));
  runner.StartRoutine(runner.WaitsReal("realNan", std::nanf("")));
  world.Step(0.1f);
  EXPECT_EQ(journal,
            (Journal{"negative.begin@1", "nan.begin@1", "negative.end@2", "nan.end@2", "realNan.end@2"}));
}

TEST_F(Routines, ScaledWaitsFollowTimeScaleRealOnesDoNot) {
  world.SetTimeScale(0.5f);
  runner.StartRoutine(runner.Waits("scaled", 1.0f));
  runner.StartRoutine(runner.WaitsReal("real", 1.0f));
  world.RunFor(1.0f, 10.0f);
  EXPECT_EQ(journal, (Journal{"scaled.begin@0", "real.end@10"}));
  world.RunFor(1.0f, 10.0f);
  EXPECT_EQ(journal.back(), "scaled.end@20");

  journal.clear();
  world.SetTimeScale(0.0f);
  runner.StartRoutine(runner.Waits("frozen", 0.1f));
  runner.StartRoutine(runner.WaitsReal("ticking", 0.1f));
  world.RunFor(1.0f, 10.0f);
  EXPECT_EQ(journal, (Journal{"frozen.begin@20", "ticking.end@21"}));
}

TEST_F(Routines, ResumeInStartOrderWithinAFrame) {
  Runner& other = Make("other");
  other.StartRoutine(other.Frames("o1", 2));
  runner.StartRoutine(runner.Frames("r", 2));
  other.StartRoutine(other.Frames("o2", 2));
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(journal, (Journal{"o1@1", "r@1", "o2@1", "o1@2", "r@2", "o2@2"}));
}

TEST_F(Routines, RoutinesRunAfterUpdateAndEndOfFrameAfterLateUpdate) {
  struct Order : Component {
    Journal* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
  };
  world.CreateObject("o").AddComponent<Order>().journal = &journal;
  world.Step(0.1f);
  journal.clear();
  runner.StartRoutine(runner.Frames("next", 1));
  runner.StartRoutine(runner.AtEnd("end"));
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(journal,
            (Journal{"Update", "next@2", "LateUpdate", "end.end1@2", "Update", "LateUpdate", "end.end2@3"}));
}

TEST_F(Routines, WaitUntilAndAwaitingRoutines) {
  bool flag = true;
  runner.StartRoutine(runner.Until("already", &flag));
  EXPECT_EQ(journal, (Journal{"already@0"}));  // a condition that holds does not suspend
  flag = false;
  journal.clear();
  runner.StartRoutine(runner.Until("later", &flag));
  world.Step(0.1f);
  flag = true;
  world.Step(0.1f);
  EXPECT_EQ(journal, (Journal{"later@2"}));

  journal.clear();
  runner.StartRoutine(runner.Outer());
  EXPECT_EQ(journal, (Journal{"outer.begin@2", "instant@2", "outer.afterInstant@2", "inner.begin@2"}));
  world.Step(0.1f);
  EXPECT_EQ(journal.back(), "outer.end@3");  // goes on in the frame the inner one ends
}

TEST_F(Routines, StopRulesForHandlesOwnersAndDisabling) {
  const RoutineHandle a = runner.StartRoutine(runner.Forever("a"));
  const RoutineHandle b = runner.StartRoutine(runner.Forever("b"));
  EXPECT_TRUE(a.running());
  world.Step(0.1f);
  runner.StopRoutine(a);
  EXPECT_FALSE(a.running());
  world.Step(0.1f);
  EXPECT_EQ(journal, (Journal{"a@1", "b@1", "b@2"}));

  runner.SetEnabled(false);  // disabling stops every routine of the component
  EXPECT_FALSE(b.running());
  runner.SetEnabled(true);
  world.Step(0.1f);
  EXPECT_EQ(journal.size(), 3u);

  const RoutineHandle c = runner.StartRoutine(runner.Forever("c"));
  runner.gameObject().SetActive(false);
  EXPECT_FALSE(c.running());
  LogCapture log;
  EXPECT_FALSE(runner.StartRoutine(runner.Forever("refused")).running());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot start"));
  runner.gameObject().SetActive(true);

  const RoutineHandle d = runner.StartRoutine(runner.Forever("d"));
  const RoutineHandle e = runner.StartRoutine(runner.Outer());
  runner.StopAllRoutines();
  EXPECT_FALSE(d.running());
  EXPECT_FALSE(e.running());
  world.Step(0.1f);
  EXPECT_EQ(journal.back(), "inner.begin@3");  // the awaited inner routine stopped as well
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutinesAtTheEndOfTheFrame) {
  const RoutineHandle h = runner.StartRoutine(runner.Forever("x"));
  Destroy(runner.gameObject());
  world.Step(0.1f);  // still runs in the frame of the Destroy call
  EXPECT_FALSE(h.running());
  world.Step(0.1f);
  EXPECT_EQ(journal, (Journal{"x@1"}));
}

TEST_F(Routines, ARoutineMayStopItselfOrDestroyItsOwner) {
  struct SelfStopper : Component {
    int steps = 0;
    Routine Run() {
      for (;;) {
        ++steps;
        if (steps == 2) StopAllRoutines();
        if (steps == 3) gameObject().SetActive(false);
        co_await NextFrame();
      }
    }
  };
  SelfStopper& s = world.CreateObject("s").AddComponent<SelfStopper>();
  s.StartRoutine(s.Run());
  world.RunFor(0.5f, 10.0f);
  EXPECT_EQ(s.steps, 2);
}

TEST_F(Routines, ExceptionsEndTheRoutineAndAreLogged) {
  LogCapture log;
  const RoutineHandle h = runner.StartRoutine(runner.Throws());
  world.Step(0.1f);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(Routines, InvokeCallsLaterAndCanBeCancelled) {
  int calls = 0;
  runner.Invoke([&] { ++calls; }, 0.25f);
  const RoutineHandle cancelled = runner.Invoke([&] { calls += 100; }, 0.25f);
  runner.StopRoutine(cancelled);
  world.RunFor(0.2f, 10.0f);
  EXPECT_EQ(calls, 0);
  world.Step(0.1f);
  EXPECT_EQ(calls, 1);
  world.RunFor(1.0f, 10.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(Routines, WorldRoutinesAndAwaitingAHandle) {
  const RoutineHandle inner = runner.StartRoutine(runner.Frames("f", 2));
  struct Free {
    static Routine AwaitHandle(RoutineHandle h, Journal* j) {
      co_await h;
      j->push_back("after@" + std::to_string(Time::frameCount()));
    }
  };
  // Checked after the awaited one in the same step, so it goes on in the frame that ends it.
  const RoutineHandle w = world.StartRoutine(Free::AwaitHandle(inner, &journal));
  world.RunFor(0.5f, 10.0f);
  EXPECT_EQ(journal, (Journal{"f@1", "f@2", "after@2"}));
  EXPECT_FALSE(w.running());
}

TEST_F(Routines, RoutineStartedInAwakeStopsWhenAwakeDisablesTheComponent) {
  struct Early : Component {
    bool disableInAwake = false;
    RoutineHandle handle;
    int ticks = 0;
    Routine Count() {
      for (;;) {
        co_await NextFrame();
        ++ticks;
      }
    }
    void Awake() override {
      handle = StartRoutine(Count());
      if (disableInAwake) SetEnabled(false);
    }
  };
  GameObject& kept = world.CreateObject("kept");
  kept.SetActive(false);
  Early& running = kept.AddComponent<Early>();
  GameObject& off = world.CreateObject("off");
  off.SetActive(false);
  Early& stopped = off.AddComponent<Early>();
  stopped.disableInAwake = true;
  kept.SetActive(true);
  off.SetActive(true);
  world.RunFor(0.3f, 10.0f);
  EXPECT_EQ(running.ticks, 3);
  EXPECT_FALSE(stopped.handle.running());
  EXPECT_EQ(stopped.ticks, 0);
}

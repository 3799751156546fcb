/*
 * Lets a component's routine wait on tweens and sequences with co_await and records in a log when
 * it resumes. The test steps the world and reads the log to see that both completion and a kill
 * wake the routine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Mover : Component {
  std::vector<std::string> log;
  Tween pending;

  Routine Run() {
    co_await DoMove(transform(), {1.0f, 0.0f, 0.0f}, 0.5f);
    log.push_back("moved");
    // Kept in a member so that the test can kill it; at 10 s it would not finish by itself during
    // the test.
    pending = DoScale(transform(), 2.0f, 10.0f);
    co_await pending;
    log.push_back("scale ended");
    co_await Tweens::CreateSequence().AppendInterval(0.3f).AppendCallback(
        [this] { log.push_back("callback"); });
    log.push_back("sequence ended");
  }
  void Start() override { StartRoutine(Run()); }
};

}  // namespace

TEST(TweenRoutine, ARoutineAwaitsCompletionOrKill) {
  World world;
  auto& mover = world.CreateObject("Mover").AddComponent<Mover>();
  world.RunFor(0.5f, 10.0f);
  EXPECT_TRUE(mover.log.empty());  // completed in this frame's tween phase
  world.Step(0.1f);
  EXPECT_EQ(mover.log, (std::vector<std::string>{"moved"}));
  world.RunFor(1.0f, 10.0f);
  // The routine is still waiting for the long scale tween, so nothing new may appear before the
  // kill.
  EXPECT_EQ(mover.log.size(), 1u);
  mover.pending.Kill();
  world.Step(0.1f);
  EXPECT_EQ(mover.log.back(), "scale ended");
  world.RunFor(0.5f, 10.0f);
  EXPECT_EQ(mover.log, (std::vector<std::string>{"moved", "scale ended", "callback", "sequence ended"}));
}

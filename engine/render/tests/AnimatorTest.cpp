/*
 * Tests name-driven animation over a world that is stepped by hand. The Animator tests share one
 * small state machine: they set parameters, step the world, then look at the current state and its
 * normalized time, which is time spent in the state divided by the state's length. The Animation
 * test instead runs plain clips and listens for the signal sent when one ends. Change counters and
 * captured log lines show which calls took effect and which were refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Idle is added first, which makes it the starting state. An empty source name means the
// transition may start from any state, and a last argument of false makes it fire while the bool
// is false, as on the way from Shake back to Idle.
std::shared_ptr<AnimatorController> BodyController() {
  auto c = AnimatorController::Create("Body");
  c->AddParameter("IsFalling", AnimatorParameterType::Bool)
      .AddParameter("IsShaking", AnimatorParameterType::Bool)
      .AddParameter("Laugh", AnimatorParameterType::Trigger)
      .AddParameter("Mood", AnimatorParameterType::Int, 2)
      .AddParameter("Blend", AnimatorParameterType::Float, 0.5f)
      .AddState("Idle", 2.0f)
      .AddState("Fall", 1.0f, false)
      .AddState("Shake", 0.5f)
      .AddState("Laughing", 1.0f, false)
      .AddTransition("", "Fall", "IsFalling")
      .AddTransition("Shake", "Idle", "IsShaking", false)
      .AddTransition("Idle", "Shake", "IsShaking")
      .AddTransition("Idle", "Laughing", "Laugh");
  return c;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  World world;
  World::Scope scope{world};
  // Members are initialised in declaration order, so the world and its scope exist before the
  // object is created in it.
  Animator& animator = world.CreateObject("body").AddComponent<Animator>(BodyController());
};

}  // namespace

TEST_F(AnimatorFixture, ParametersStartAtTheirDefaultsAndKeepTheirValues) {
  EXPECT_FALSE(animator.GetBool("IsFalling"));
  EXPECT_EQ(animator.GetInteger("Mood"), 2);
  EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.5f);
  const int start = animator.changeCount();
  animator.SetInteger("Mood", 5);
  animator.SetFloat("Blend", 0.25f);
  animator.SetFloat("Blend", 0.25f);
  animator.SetBool("IsShaking", true);
  // Mood going from 2 to 5, Blend from 0.5 to 0.25 and IsShaking to true make three; the repeated
  // Blend value adds nothing.
  EXPECT_EQ(animator.changeCount() - start, 3);
  EXPECT_EQ(animator.GetInteger("Mood"), 5);
  EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.25f);
  EXPECT_TRUE(animator.GetBool("IsShaking"));
  EXPECT_TRUE(animator.HasParameter("Laugh"));
  EXPECT_FALSE(animator.HasParameter("Jump"));
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersAndStatesAreRefusedAndLogged) {
  LogCapture log;
  const int start = animator.changeCount();
  animator.SetBool("IsFaling", true);    // typo
  animator.SetFloat("IsFalling", 1.0f);  // a bool, not a float
  EXPECT_FALSE(animator.GetBool("Mood"));
  animator.Play("Dance");
  EXPECT_EQ(animator.changeCount(), start);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(log.Contains("IsFaling"));
  EXPECT_TRUE(log.Contains("Dance"));
  // One line for each refused call: the misspelt name, the float write to a bool, the bool read of
  // an int, and the unknown state. Reads with the wrong type are logged too.
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(AnimatorFixture, StatesFollowTransitionsAndPlay) {
  EXPECT_EQ(animator.currentState(), "Idle");  // the first state
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
  // 0.5 + 1.75 = 2.25 s in a 2 s state is 1.125 lengths, which wraps to 0.125.
  world.Step(1.75f);  // loops
  EXPECT_NEAR(animator.normalizedTime(), 0.125f, 1e-5f);

  animator.SetBool("IsShaking", true);
  world.Step(0.1f);
  EXPECT_EQ(animator.currentState(), "Shake");
  animator.SetBool("IsShaking", false);
  world.Step(0.1f);
  EXPECT_EQ(animator.currentState(), "Idle");

  // A trigger fires one transition and is used up.
  animator.SetTrigger("Laugh");
  EXPECT_TRUE(animator.IsTriggerSet("Laugh"));
  world.Step(0.1f);
  EXPECT_EQ(animator.currentState(), "Laughing");
  EXPECT_FALSE(animator.IsTriggerSet("Laugh"));
  world.Step(2.0f);  // does not loop: stays at its end
  EXPECT_GE(animator.normalizedTime(), 1.0f);

  // From any state; not again into itself.
  animator.SetBool("IsFalling", true);
  world.Step(0.1f);
  EXPECT_EQ(animator.currentState(), "Fall");
  // IsFalling is still true here. Had the any-state transition fired again, Fall would have
  // restarted and the time would not have reached 0.2 s of its 1 s length.
  world.Step(0.2f);
  EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-5f);

  // The second argument is a normalized start time, so 0.5 is 1 s into Idle. The checks come
  // before another step, since IsFalling is still set.
  animator.Play("Idle", 0.5f);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
}

TEST_F(AnimatorFixture, RootMotionSpeedAndCopies) {
  animator.SetApplyRootMotion(true);
  animator.SetSpeed(2.0f);
  animator.SetBool("IsShaking", true);
  // A step of zero lets the transition to Shake happen without adding any time, so the later 0.125
  // s step starts from 0 in both the original and the copy.
  world.Step(0.0f);
  GameObject& copy = world.Instantiate(animator.gameObject());
  auto* c = copy.GetComponent<Animator>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->applyRootMotion());
  EXPECT_EQ(c->currentState(), "Shake");
  EXPECT_TRUE(c->GetBool("IsShaking"));
  c->SetBool("IsShaking", false);
  EXPECT_TRUE(animator.GetBool("IsShaking"));  // each keeps its own values
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);  // 0.125 s x 2 over 0.5 s
}

TEST(Animation, PlaysAClipToItsEndAndReportsIt) {
  World world;
  World::Scope scope(world);
  auto& anim = world.CreateObject("box").AddComponent<Animation>();
  anim.AddClip("Open", 1.0f);
  anim.AddClip("Spin", 0.5f, true);
  std::vector<std::string> finished;
  anim.finished.Subscribe([&](const std::string& clip) { finished.push_back(clip); });
  EXPECT_TRUE(anim.Play());  // the default clip
  EXPECT_TRUE(anim.IsPlaying("Open"));
  world.RunFor(0.9f, 10.0f);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_TRUE(finished.empty());
  // The total is now 1.1 s, past the 1 s clip. The time is held at the clip's length rather than
  // running on.
  world.RunFor(0.2f, 10.0f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(anim.time(), 1.0f);
  EXPECT_EQ(finished, (std::vector<std::string>{"Open"}));

  anim.Play("Spin");
  // Four full turns of the 0.5 s looping clip, none of which reports a finish.
  world.RunFor(2.0f, 10.0f);
  EXPECT_TRUE(anim.IsPlaying("Spin"));
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(finished.size(), 1u);  // stopping is not finishing
  LogCapture log;
  EXPECT_FALSE(anim.Play("Close"));
  // Open and Spin count; the refused Close does not.
  EXPECT_EQ(anim.playCount(), 2);
}

/*
 * Runs the tween helpers frame by frame on a world's clock and checks the values they deliver,
 * when they complete and how they stop. A tween comes from Tween::Make, is started by Play, takes
 * its completion handler and curve by chaining, and then advances as the world steps. Running
 * tweens sit in a static list, which Listed searches and TearDown empties, so no test leaves a
 * tween behind for the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/AnimationCurve.h"
#include "shell/tween/DoColor.h"
#include "shell/tween/DoDelay.h"
#include "shell/tween/DoFloat.h"
#include "shell/tween/DoRotation.h"
#include "shell/tween/DoVector.h"

using shell::Tween;

namespace {

class TweenHelpers : public ::testing::Test {
 protected:
  // The loop ends because Kill takes the tween off the list. Passing false skips the completion
  // handler, whose captured locals are gone once the test body has returned.
  void TearDown() override {
    while (!Tween::Tweens().empty()) Tween::Tweens().front()->Kill(false);
  }
  bool Listed(const std::shared_ptr<Tween>& tween) const {
    return std::find(Tween::Tweens().begin(), Tween::Tweens().end(), tween) != Tween::Tweens().end();
  }

  engine::World world;
  engine::LogCapture log;
};

// A curve from (0, 0) to (1, 2).
struct Doubling {
  float Evaluate(float p) const { return 2.0f * p; }
};

}  // namespace

TEST_F(TweenHelpers, FloatReachesTheEndInTheLastFrameAndCompletesOneFrameLater) {
  std::vector<float> values;
  int completedAtFrame = -1;
  int frame = 0;
  auto tween = Tween::Make<shell::DoFloat>();
  tween->Play(0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }).OnComplete([&] {
    completedAtFrame = frame;
  });
  EXPECT_TRUE(tween->Run());
  EXPECT_TRUE(Listed(tween));
  // The completion handler reads frame by reference, so the loop must count in that variable. With
  // steps of 0.1 s the value 10 arrives in frame 10 and completion in frame 11; frame 12 shows
  // that nothing follows.
  for (frame = 1; frame <= 12; ++frame) world.Step(0.1f);

  ASSERT_GE(values.size(), 11u);
  EXPECT_FLOAT_EQ(values[0], 0.0f);  // played before any frame: no time has passed yet
  for (int i = 1; i < 10; ++i) EXPECT_NEAR(values[static_cast<size_t>(i)], static_cast<float>(i), 1e-4f);
  EXPECT_EQ(values[10], 10.0f);
  EXPECT_EQ(values.size(), 11u);
  EXPECT_EQ(completedAtFrame, 11);
  EXPECT_FALSE(tween->Run());
  EXPECT_FALSE(Listed(tween));
}

TEST_F(TweenHelpers, KillStopsValuesAndCompletion) {
  int calls = 0;
  bool completed = false;
  auto tween = Tween::Make<shell::DoFloat>();
  tween->Play(0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).OnComplete([&] { completed = true; });
  world.Step(0.1f);
  const int before = calls;
  tween->Kill(false);
  world.RunFor(2.0f, 10.0f);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(Listed(tween));

  auto other = Tween::Make<shell::DoFloat>();
  // A null value callback is accepted, and Kill(true) runs the completion handler inside the call,
  // without waiting for a frame.
  other->Play(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { completed = true; });
  other->Kill(true);
  EXPECT_TRUE(completed);
}

TEST_F(TweenHelpers, CurveShapesTheValue) {
  float last = 0.0f;
  auto tween = Tween::Make<shell::DoFloat>();
  // The curve's result is not clamped: at progress 1 it gives 2, so the value is 0 + (1 - 0) x 2 =
  // 2, beyond the end passed to Play.
  tween->Play(0.0f, 1.0f, 0.5f, [&](float v) { last = v; }).SetCurve(Doubling{});
  world.RunFor(1.0f, 10.0f);
  EXPECT_FLOAT_EQ(last, 2.0f);

  auto withCurve = Tween::Make<shell::DoFloat>();
  withCurve->Play(0.0f, 1.0f, 0.5f, [&](float v) { last = v; })
      .SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 2));
  world.RunFor(1.0f, 10.0f);
  EXPECT_NEAR(last, 2.0f, 1e-5f);
}

TEST_F(TweenHelpers, DelayCallsBackOnceThenCompletes) {
  std::vector<std::string> events;
  auto tween = Tween::Make<shell::DoDelay>();
  tween->Play(0.5f, [&] { events.push_back("cb@" + std::to_string(engine::Time::frameCount())); })
      .OnComplete([&] { events.push_back("done@" + std::to_string(engine::Time::frameCount())); });
  world.RunFor(2.0f, 10.0f);
  // Both entries carry the same frame number, so a delay completes in the frame of its callback,
  // while a float tween completes one frame after its last value.
  EXPECT_EQ(events, (std::vector<std::string>{"cb@6", "done@6"}));
}

TEST_F(TweenHelpers, ZeroDurationDeliversTheEndAtOnce) {
  std::vector<float> values;
  auto tween = Tween::Make<shell::DoFloat>();
  tween->Play(3.0f, 7.0f, 0.0f, [&](float v) { values.push_back(v); });
  // Play itself delivers 7 and skips the start value 3.
  EXPECT_EQ(values, std::vector<float>{7.0f});
  world.Step(0.1f);
  EXPECT_FALSE(Listed(tween));
}

TEST_F(TweenHelpers, ThrowingCallbackKillsItsTween) {
  int calls = 0;
  bool completed = false;
  auto tween = Tween::Make<shell::DoFloat>();
  tween
      ->Play(0.0f, 1.0f, 1.0f,
             [&](float) {
               // The first call comes from Play, so the second one throws inside a world step. It
               // must be caught and logged there, or it would escape from RunFor and end the test.
               if (++calls == 2) throw std::runtime_error("boom");
             })
      .OnComplete([&] { completed = true; });
  world.RunFor(2.0f, 10.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween->Run());
  EXPECT_FALSE(Listed(tween));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));

  // A throwing completion callback is contained as well.
  auto other = Tween::Make<shell::DoDelay>();
  other->Play(0.1f, nullptr).OnComplete([] { throw std::runtime_error("late boom"); });
  world.RunFor(1.0f, 10.0f);
  EXPECT_FALSE(Listed(other));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "late boom"));
}

TEST_F(TweenHelpers, VectorsColoursAndRotationsInterpolate) {
  engine::Vector3 vector;
  engine::Color colour;
  engine::Quaternion rotation;
  Tween::Make<shell::DoVector>()->Play({0, 0, 0}, {2, 4, -6}, 1.0f, [&](engine::Vector3 v) { vector = v; });
  Tween::Make<shell::DoColor>()->Play({0, 0, 0, 0}, {1, 0.5f, 1, 1}, 1.0f,
                                      [&](engine::Color c) { colour = c; });
  Tween::Make<shell::DoRotation>()->Play(engine::Quaternion::identity(),
                                         engine::Quaternion::Euler({0, 90, 0}), 1.0f,
                                         [&](engine::Quaternion q) { rotation = q; });
  // Five steps of 0.1 s bring each 1 s tween to progress 0.5: y is 4 x 0.5 = 2, z is -6 x 0.5 =
  // -3, and the 90 degree turn stands at 45.
  for (int i = 0; i < 5; ++i) world.Step(0.1f);
  EXPECT_NEAR(vector.y, 2.0f, 1e-4f);
  EXPECT_NEAR(vector.z, -3.0f, 1e-4f);
  EXPECT_NEAR(colour.g, 0.25f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  EXPECT_NEAR(rotation.eulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(TweenHelpers, CompletionIsAlsoAnEventWithAddAndRemove) {
  std::vector<std::string> calls;
  auto tween = Tween::Make<shell::DoDelay>();
  tween->Play(0.1f, nullptr).OnComplete([&] { calls.push_back("replaced"); });
  // OnComplete replaces the handler set before it, while AddOnComplete appends one and returns a
  // token for removing it. The set handler runs first, then the added ones in order.
  tween->OnComplete([&] { calls.push_back("set"); });
  tween->AddOnComplete([&] { calls.push_back("first"); });
  const auto removed = tween->AddOnComplete([&] { calls.push_back("removed"); });
  tween->AddOnComplete([&] { calls.push_back("second"); });
  EXPECT_TRUE(tween->RemoveOnComplete(removed));
  EXPECT_FALSE(tween->RemoveOnComplete(removed));
  world.RunFor(1.0f, 10.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"set", "first", "second"}));

  // Killing without completion drops every handler.
  bool called = false;
  auto killed = Tween::Make<shell::DoDelay>();
  killed->Play(1.0f, nullptr).AddOnComplete([&] { called = true; });
  killed->Kill(false);
  world.RunFor(2.0f, 10.0f);
  EXPECT_FALSE(called);
}

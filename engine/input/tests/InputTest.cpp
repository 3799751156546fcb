/*
 * Checks how fed events become readable input, one frame at a time. Each test feeds events and
 * then steps the world, because queued events show up only in the next frame. Further steps then
 * prove that down and up flags, ended touches and typed text are gone again, while a held button
 * or key stays.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class InputFrames : public ::testing::Test {
 protected:
  // Must stay declared before input, whose initialiser asks this world for its Input. The fixture
  // is built anew for each test, so no held key or queued event carries over.
  World world;
  Input& input = world.System<Input>();
};

}  // namespace

TEST_F(InputFrames, PressesHoldAndReleasesBelongToTheFrameAfterTheyArrive) {
  input.PressPointer({10.0f, 20.0f});
  EXPECT_FALSE(input.GetMouseButtonDown(0));  // not before the next frame
  world.Step(0.016f);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FLOAT_EQ(input.mousePosition().y, 20.0f);
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  world.Step(0.016f);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.MovePointer({15.0f, 20.0f});
  world.Step(0.016f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The move from x 10 to x 15 gives a delta of 5.
  EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.x, 5.0f);
  input.ReleasePointer();
  world.Step(0.016f);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The release gave no position, so the touch ends where the last move left it.
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 15.0f);
  world.Step(0.016f);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.GetTouch(3).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputFrames, ATapWithinOneFrameIsDownAndUpTogether) {
  input.PressPointer({1.0f, 1.0f});
  input.ReleasePointer({1.0f, 1.0f});
  world.Step(0.016f);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // Held reflects the state after both events, so it is false although down is true.
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(1));
}

TEST_F(InputFrames, SecondFingersCountAsTouchesButNotAsThePointer) {
  input.PressPointer({100.0f, 100.0f});
  input.PressPointer({300.0f, 300.0f}, 1);
  world.Step(0.016f);
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(input.mousePosition().x, 100.0f);
  input.ReleasePointer(1);
  world.Step(0.016f);
  // An ended touch is still listed in the frame of its release, so the count drops to one only
  // after this second step.
  world.Step(0.016f);
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(InputFrames, KeysAndTypedTextLastOneFrame) {
  input.PressKey(KeyCode::Space);
  input.TypeText("ab");
  world.Step(0.016f);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.anyKeyDown());
  EXPECT_EQ(input.inputString(), "ab");
  world.Step(0.016f);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.inputString().empty());
  input.ReleaseKey(KeyCode::Space);
  input.ReleaseKey(KeyCode::Escape);  // never pressed: no release reported
  world.Step(0.016f);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(9999)));  // out of range reads as nothing
}

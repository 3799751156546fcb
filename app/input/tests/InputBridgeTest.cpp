/*
 * Feeds hand-made SDL events to an InputBridge and checks what the engine's Input reports. The
 * checks on Input come after a world step, so the tests alternate between handling events and
 * stepping. One fixture stands for a dense window with the origin at its corner, and a separate
 * test moves the origin as a wide window would. The last test sends keys through the SDL map and
 * the name table and expects both to agree.
 */
#include "app/input/InputBridge.h"

#include <gtest/gtest.h>

#include "app/input/KeyNames.h"
#include "app/input/SdlKeyMap.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace app {
namespace {

using engine::KeyCode;

// Motion and button events are different members of SDL's event union, so only the one that fits
// the type is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
  }
  return e;
}

// Leaves repeat and the modifiers at zero: a first press with no Ctrl held.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// x and y are fractions of the window, with y counted from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The world is declared first because scope and input are both built from it.
class Bridge : public ::testing::Test {
 protected:
  Bridge() { bridge.SetScale(2.0f, 1080, 2340); }  // a window of 540 x 1170 points, twice as dense
  engine::World world;
  engine::World::Scope scope{world};
  engine::Input& input = world.System<engine::Input>();
  InputBridge bridge;
};

TEST_F(Bridge, TheMouseIsThePrimaryPointerInPixelsFromTheBottom) {
  EXPECT_TRUE(bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 1000), input));
  world.Step(1.0f / 60);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // 100 points across are 200 pixels; 1000 points down are 2000 pixels from the top, so 340 from
  // the bottom.
  EXPECT_FLOAT_EQ(input.mousePosition().x, 200.0f);
  EXPECT_FLOAT_EQ(input.mousePosition().y, 2340.0f - 2000.0f);
  bridge.Handle(Mouse(SDL_MOUSEMOTION, 110, 990), input);
  bridge.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 990), input);
  world.Step(1.0f / 60);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(input.mousePosition().x, 220.0f);
  // The mouse events SDL makes up from a touch are not a second pointer.
  EXPECT_FALSE(bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), input));
  // 585 is half of the window's 1170 points, so the result is half the drawable's height.
  EXPECT_EQ(bridge.FromWindow(270, 585).y, 2340.0f - 1170.0f);
}

// A landscape window of 1280 x 720 shows the game's screen from x = 473 (333 wide): the
// game counts pixels from that screen's corner, for the mouse, touches and scripts alike.
TEST(BridgeInAWideWindow, PointsCountFromTheGamesScreenNotTheWindow) {
  engine::World world;
  engine::World::Scope scope{world};
  engine::Input& input = world.System<engine::Input>();
  InputBridge bridge;
  bridge.SetScale(1.0f, 1280, 720);
  bridge.SetOrigin(473, 0);
  EXPECT_FLOAT_EQ(bridge.FromWindow(473 + 100, 700).x, 100.0f);
  EXPECT_FLOAT_EQ(bridge.FromWindow(473 + 100, 700).y, 20.0f);
  EXPECT_LT(bridge.FromWindow(10, 10).x, 0.0f);  // beside the screen: outside the game
  bridge.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), input);
  world.Step(1.0f / 60);
  // Half of 1280 is 640 in the window; taking off the origin leaves 167.
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 640.0f - 473.0f);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 360.0f);
}

TEST_F(Bridge, TouchesCountAsFingersInTheOrderTheyWentDown) {
  bridge.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), input);
  bridge.Handle(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f), input);
  world.Step(1.0f / 60);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 270.0f);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 1170.0f);
  // A quarter of the way down from the top is three quarters of the way up from the bottom.
  EXPECT_FLOAT_EQ(input.GetTouch(1).position.y, 2340.0f * 0.75f);
  bridge.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f), input);
  bridge.Handle(Finger(SDL_FINGERUP, 91, 0.75f, 0.25f), input);
  // The count is checked only after a second step, past the one that takes the releases in.
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(input.touchCount(), 0);
  // A finger that was never down is ignored.
  EXPECT_FALSE(bridge.Handle(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f), input));
}

TEST_F(Bridge, KeysAndTypedTextReachTheGame) {
  EXPECT_TRUE(bridge.Handle(Key(SDL_KEYDOWN, SDLK_l), input));
  // Marked as SDL marks the events of a held key; the bridge turns it away, so the game sees one
  // press.
  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_l);
  repeat.key.repeat = 1;
  EXPECT_FALSE(bridge.Handle(repeat, input));
  EXPECT_FALSE(bridge.Handle(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), input));  // not an engine key
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The last two bytes are one accented letter in UTF-8, which has to arrive whole.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9");
  EXPECT_TRUE(bridge.Handle(text, input));
  world.Step(1.0f / 60);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::L));
  EXPECT_EQ(input.inputString(), "h\xC3\xA9");
  bridge.Handle(Key(SDL_KEYUP, SDLK_l), input);
  world.Step(1.0f / 60);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::L));
}

TEST(KeyMaps, SdlKeysAndScriptNamesMeetOnTheEngineKeys) {
  const struct {
    SDL_Keycode sdl;
    const char* name;
    KeyCode key;
  } cases[] = {
      {SDLK_a, "A", KeyCode::A},
      {SDLK_z, "Z", KeyCode::Z},
      {SDLK_0, "0", KeyCode::Alpha0},
      {SDLK_9, "9", KeyCode::Alpha9},
      {SDLK_F1, "F1", KeyCode::F1},
      {SDLK_F12, "F12", KeyCode::F12},
      {SDLK_ESCAPE, "Escape", KeyCode::Escape},
      {SDLK_RETURN, "Return", KeyCode::Return},
      {SDLK_BACKSPACE, "Backspace", KeyCode::Backspace},
      {SDLK_SPACE, "Space", KeyCode::Space},
      {SDLK_LEFT, "Left", KeyCode::LeftArrow},
      {SDLK_RCTRL, "RightControl", KeyCode::RightControl},
  };
  // Each row is checked three ways: SDL key to engine key, name to engine key, and engine key back
  // to name.
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.name;
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(KeyName(c.key), c.name);
  }
  // Two SDL keys can share an engine key: the keypad's Enter is Return too.
  EXPECT_EQ(KeyFromSdl(SDLK_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);
  EXPECT_EQ(KeyFromName("q"), KeyCode::Q);
  // Only single letters may change case, so a longer name in lower case is not found.
  EXPECT_FALSE(KeyFromName("escape").has_value());
  EXPECT_FALSE(KeyFromName("").has_value());
}

}  // namespace
}  // namespace app

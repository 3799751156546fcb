/*
 * Puts UI animation components on objects in a simulated world, runs it at 60 frames a second and
 * reads back scale, position, rotation or callbacks. Most checks sit just before and just after a
 * moment when something should change, so the run lengths are chosen around the components' delays
 * and durations. Components that start on enabling are mostly added to an inactive element,
 * configured, and then switched on. The time scale and the wall clock are static settings, so the
 * tests that change them also restore them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"
#include "shell/ui/CircleLayoutUI.h"
#include "shell/ui/EntryScaleOutback.h"
#include "shell/ui/Hours_Mechanic.h"
#include "shell/ui/NotificationAnimation.h"
#include "shell/ui/ShineAnimation.h"
#include "shell/ui/ShineEffect.h"
#include "shell/ui/TutorialTouchImage.h"
#include "shell/ui/UIAnimation.h"
#include "shell/ui/UIShine.h"

namespace shell {
namespace {

constexpr float Dt = 1.0f / 60;

class UiAnimationComponents : public ::testing::Test {
 protected:
  // Pass false for active when fields must be set before the component is first enabled, as with
  // PlayOnEnable or the list of animations.
  engine::GameObject& Element(const char* name, bool active = true) {
    engine::GameObject& o = world.CreateUIObject(name);
    o.SetActive(active);
    return o;
  }
  engine::RectTransform& Rect(engine::GameObject& o) {
    // The cast is unchecked, so the object must come from CreateUIObject, as those from Element
    // do. The clock hands, made with CreateObject, are read through their plain transform instead.
    return static_cast<engine::RectTransform&>(o.transform());
  }
  void Run(float seconds) { world.RunFor(seconds, 60); }

  engine::World world;
  // Declared after world because it is built from it; members are destroyed in reverse order, so
  // the scope also ends before the world does.
  engine::World::Scope scope{world};
};

TEST_F(UiAnimationComponents, EntryScalePopsInAfterItsDelay) {
  engine::GameObject& o = Element("Popup", false);
  auto& pop = o.AddComponent<EntryScaleOutback>();
  pop.PlayOnEnable = true;
  o.SetActive(true);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0);
  Run(0.09f);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0);  // still waiting out the 0.1 s
  // 0.54 s have now passed, more than the 0.1 s delay plus 0.4 s of growth.
  Run(0.45f);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
  bool hidden = false;
  pop.Hide([&] { hidden = true; });
  // Hiding takes 0.3 s, so the callback is still due at 0.25 s and has run by 0.35 s.
  Run(0.25f);
  EXPECT_FALSE(hidden);
  Run(0.1f);
  EXPECT_TRUE(hidden);
  EXPECT_NEAR(o.transform().localScale().x, 0, 1e-5f);
}

TEST_F(UiAnimationComponents, EntryScaleWithoutPlayOnEnableKeepsItsScaleAndIgnoresHide) {
  engine::GameObject& o = Element("Popup");
  o.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
  auto& pop = o.AddComponent<EntryScaleOutback>();
  Run(1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.7f);
  bool called = false;
  // Without the entry animation Hide does nothing at all: the callback is dropped, not run at
  // once, so a caller cannot wait for it here.
  pop.Hide([&] { called = true; });
  Run(1);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.7f);
}

TEST_F(UiAnimationComponents, UIAnimationCompletesAfterDelayPlusDurationUnlessSwitchedOff) {
  engine::GameObject& o = Element("Banner", false);
  auto& anim = o.AddComponent<UIAnimation>();
  anim.Delay = 0.5f;
  anim.Duration = 1;
  AnimatedProperties grow;
  grow.AnimationType = AnimationType::Scale;
  grow.scaleStart = {0, 0, 0};
  grow.scaleEnd = {2, 2, 2};
  anim.Animations = {grow};
  int starts = 0;
  int completes = 0;
  anim.OnStart.Subscribe([&] { ++starts; });
  anim.OnComplete.Subscribe([&] { ++completes; });

  o.SetActive(true);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0);  // start values at once
  Run(1.0f);
  // Switched off 1 s into a run of 0.5 + 1 = 1.5 s. The further second would take it past the end,
  // so a count of 0 shows that disabling cancels the completion.
  o.SetActive(false);
  Run(1.0f);
  EXPECT_EQ(completes, 0);

  o.SetActive(true);
  EXPECT_EQ(starts, 2);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0);  // from the start again
  // The second run gets its full 1.5 s again: nothing at 1.45 s, completion by 1.55 s.
  Run(1.45f);
  EXPECT_EQ(completes, 0);
  Run(0.1f);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2);
}

TEST_F(UiAnimationComponents, TheLastEntrysLoopsGovernTheSequence) {
  engine::GameObject& o = Element("Pulse", false);
  auto& anim = o.AddComponent<UIAnimation>();
  anim.Duration = 0.25f;
  AnimatedProperties up;
  up.AnimationType = AnimationType::Scale;
  up.scaleStart = {1, 1, 1};
  up.scaleEnd = {2, 2, 2};
  up.LoopCount = 1;
  AnimatedProperties down = up;
  down.scaleStart = {2, 2, 2};
  down.scaleEnd = {1, 1, 1};
  // The two entries disagree on purpose. If the first one's count of 1 governed, the scale would
  // rest after 0.5 s and the two samples below would be equal.
  down.LoopCount = -1;
  anim.Animations = {up, down};
  o.SetActive(true);
  Run(3.3f);  // long past one pass of 0.5 s, on the second step: still moving
  const float a = o.transform().localScale().x;
  // Six passes of 0.5 s end at 3.0 s, so the samples fall 0.3 s and 0.4 s into the seventh. Both
  // lie in its second step, not on either side of a turning point where the scales could match.
  Run(0.1f);
  EXPECT_NE(o.transform().localScale().x, a);
}

TEST_F(UiAnimationComponents, NotificationBadgeBouncesBetweenOneHundredAndFifty) {
  engine::GameObject& o = Element("Badge", false);
  o.AddComponent<NotificationAnimation>();
  o.SetActive(true);
  EXPECT_FLOAT_EQ(Rect(o).anchoredPosition().x, -80);
  EXPECT_FLOAT_EQ(Rect(o).anchoredPosition().y, 100);
  engine::Time::SetTimeScale(0);  // unscaled: bounces through a pause
  Run(0.3f);
  EXPECT_NEAR(Rect(o).anchoredPosition().y, 50, 0.5f);
  Run(0.3f);
  EXPECT_NEAR(Rect(o).anchoredPosition().y, 100, 0.5f);
  // The scale is set through a static call and not on this world, so it is put back by hand.
  engine::Time::SetTimeScale(1);
}

TEST_F(UiAnimationComponents, ShineParksAtMinusFromXAndSweepsToToX) {
  engine::GameObject& o = Element("Shine");
  auto& shine = o.AddComponent<ShineAnimation>();
  // Minus fromX and toX are both 300 here, so the place where the shine parks is also the place
  // where its sweep ends.
  shine.fromX = -300;
  shine.toX = 300;
  world.Step(Dt);  // Start and the first frame
  const float first = o.transform().localPosition().x;
  EXPECT_GT(first, -300);
  EXPECT_LT(first, 300);
  Run(0.3f);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 300);
}

TEST_F(UiAnimationComponents, ShineEffectLoopsItsLocationWhileOn) {
  engine::GameObject& o = Element("Button");
  auto& band = o.AddComponent<UIShine>();
  auto& effect = o.AddComponent<ShineEffect>();
  // The components were added to an active object, so it is switched off and on to enable them
  // again with both in place.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_FLOAT_EQ(band.location, 1);
  // The location falls from 1 to 0 with a quadratic ease-out: half-way in time 1 - 0.5 x 0.5 =
  // 0.75 of the way is done, which leaves 0.25.
  Run(1.0f);
  EXPECT_NEAR(band.location, 0.25f, 0.02f);  // half-way in time, the library's default easing
  effect.SetActive(true);
  EXPECT_TRUE(band.effectEnabled);
  o.SetActive(false);
  EXPECT_FLOAT_EQ(band.location, 0);  // completed when switched off
}

TEST_F(UiAnimationComponents, TouchImagePulsesWithGameTime) {
  engine::GameObject& o = Element("Finger");
  o.AddComponent<TutorialTouchImage>();
  Run(0.5f);
  // The pulse has a period of 1 s, so its peak of 1.2 comes at 0.5 s and it is back at 1 after a
  // full second.
  EXPECT_NEAR(o.transform().localScale().x, 1.2f, 0.01f);
  Run(0.5f);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.01f);
}

TEST_F(UiAnimationComponents, CircleLayoutPlacesFourElementsOnTheAxes) {
  engine::GameObject& o = Element("Wheel");
  auto& circle = o.AddComponent<CircleLayoutUI>();
  circle.radius = 50;
  std::vector<engine::GameObject*> items;
  for (const char* name : {"A", "B", "C", "D"}) {
    items.push_back(&world.CreateUIObject(name, &o.transform()));
    circle.elements.emplace_back(&Rect(*items.back()));
  }
  // The empty slot goes in at index 2, between B and C. It still counts towards the spacing, so B
  // in slot 1 stands at 360 / 5 = 72 degrees; skipping it would give 90.
  circle.elements.insert(circle.elements.begin() + 2,
                         engine::Ref<engine::RectTransform>());  // a missing slot
  circle.ArrangeInCircle();
  // Five slots, one missing: the others keep their slot's angle.
  EXPECT_NEAR(Rect(*items[0]).anchoredPosition().x, 50, 1e-3f);
  EXPECT_NEAR(Rect(*items[1]).localEulerAngles().z, 72, 1e-2f);
  circle.rotateOutward = false;
  // Arranging again must also undo the earlier turn, so B goes from 72 degrees back to 0.
  circle.ArrangeInCircle();
  EXPECT_NEAR(Rect(*items[1]).localEulerAngles().z, 0, 1e-3f);
}

TEST_F(UiAnimationComponents, ClockHandsFollowTheLocalTime) {
  const auto clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 5, 4, 15, 30, 45, 0, engine::DateTimeKind::Utc).Ticks());
  engine::WallClock::Set(clock);
  engine::GameObject& face = Element("Clock");
  auto& mechanic = face.AddComponent<Hours_Mechanic>();
  engine::GameObject& h = world.CreateObject("Hours", &face.transform());
  engine::GameObject& m = world.CreateObject("Minutes", &face.transform());
  engine::GameObject& s = world.CreateObject("Seconds", &face.transform());
  mechanic.hours = &h.transform();
  mechanic.minutes = &m.transform();
  mechanic.seconds = &s.transform();
  world.Step(Dt);
  const auto expect = [](engine::GameObject& hand, float z) {
    const engine::Quaternion want = engine::Quaternion::Euler(-90, 0, z);
    // A quaternion and its negative are the same rotation, and 460 and 100 degrees give opposite
    // signs. The absolute dot product is 1 for both, so the hour hand may use either angle.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(hand.transform().localRotation(), want)), 1.0f, 1e-4f)
        << hand.name();
  };
  expect(h, 460);  // 15 h x 30 + 10, the same as 100
  // A minute or a second is 6 degrees: 30 x 6 = 180 here, and 45 x 6 = 270 for the second hand.
  expect(m, 180);
  expect(s, 270);
  // The clock is static and would otherwise stay fixed at this time for later tests.
  engine::WallClock::Set(nullptr);
}

}  // namespace
}  // namespace shell

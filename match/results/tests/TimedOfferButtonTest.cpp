#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/results/RetryLevelButton.h"
#include "match/results/RetrySelectionMgr.h"
#include "match/results/RetrySlapButton.h"
#include "match/results/TextAnimator.h"
#include "match/results/UIFadeWindow.h"
#include "match/results/tests/ResultsFixture.h"
#include "shell/SceneKit.h"

namespace match {
namespace {

using shell::SceneKit;

class TimedOffer : public testing::ResultsScene {
 protected:
  // A timed button as a scene would author it: a button with a fill under it.
  template <class T>
  T& MakeButton(const char* name) {
    engine::Button& button = SceneKit::Button(world, name, *canvas, "WATCH");
    engine::Image& fill = SceneKit::Picture(world, "Fill", button.transform(), {400, 20});
    auto& offer = button.gameObject().AddComponent<T>();
    offer.fillImage = &fill;
    return offer;
  }
  static float Y(const engine::Component& c) { return c.transform().localPosition().y; }
};

TEST_F(TimedOffer, TheSlapOfferRisesDrainsRunsItsActionAndSinks) {
  auto& button = MakeButton<RetrySlapButton>("RetrySlap");
  auto& selection = world.CreateObject("RetrySelection").AddComponent<RetrySelectionMgr>();
  selection.RetrySlapButton = &button;
  selection.Initialize();
  EXPECT_FLOAT_EQ(Y(button), -1500.0f);
  EXPECT_FALSE(selection.IsRetryShowed);

  int ran = 0;
  float yWhenRun = 0;
  selection.ShowRetrySelection([&] {
    ++ran;
    yWhenRun = Y(button);
  });
  EXPECT_TRUE(selection.IsRetryShowed);
  // Time after the show, where the button stands and how full it is (a frame of slack).
  struct Moment {
    float at, y, yTolerance, fill;
  };
  const std::vector<Moment> timeline = {
      {0.15f, -850.0f, 75.0f, 1.0f},  // half-way up a 0.3 s slide
      {0.40f, -200.0f, 0.0f, 0.97f},  // up, draining
      {1.85f, -200.0f, 0.0f, 0.5f},   // half of the 3 s drain
      {3.25f, -200.0f, 0.0f, 0.03f},  // nearly empty, the action still to come
      {3.50f, -1070.0f, 75.0f, 0},    // sinking since the action at 3.3 s
      {3.80f, -1500.0f, 0.0f, 0},
  };
  float now = 0;
  for (const Moment& m : timeline) {
    SCOPED_TRACE(m.at);
    Run(m.at - now);
    now = m.at;
    EXPECT_NEAR(Y(button), m.y, m.yTolerance);
    EXPECT_NEAR(button.fillImage->fillAmount(), m.fill, 0.03f);
    EXPECT_EQ(ran, m.at > 3.4f ? 1 : 0);
  }
  EXPECT_FLOAT_EQ(yWhenRun, -200.0f);  // the action runs before the slide down
  EXPECT_FLOAT_EQ(button.transform().localPosition().x, 0.0f);
}

TEST_F(TimedOffer, TheLevelOfferPulsesItsHeartAndStopsItWhenHidden) {
  auto& button = MakeButton<RetryLevelButton>("RetryLevel");
  engine::Image& heart = SceneKit::Picture(world, "Heart", button.transform(), {80, 80});
  button.heart = &heart.transform();
  float yWhenHiding = 0;
  button.OnHide = [&] { yWhenHiding = Y(button); };
  EXPECT_FLOAT_EQ(Y(button), -2700.0f);
  int ran = 0;
  button.UpdateButton([&] { ++ran; });
  Run(0.35f);
  EXPECT_FLOAT_EQ(Y(button), -623.0f);
  Run(0.1f);  // 0.45 s: the heart has grown
  EXPECT_NEAR(heart.transform().localScale().x, 1.1f, 0.01f);
  Run(0.45f);  // then shrinks towards 0.9
  EXPECT_NEAR(heart.transform().localScale().x, 0.9f, 0.01f);
  Run(0.45f);  // and back, without end
  EXPECT_NEAR(heart.transform().localScale().x, 1.1f, 0.01f);

  button.Hide();
  EXPECT_FLOAT_EQ(yWhenHiding, -623.0f);  // told before the slide
  Run(0.15f);
  EXPECT_FLOAT_EQ(heart.transform().localScale().x, 1.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(Y(button), -2700.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(heart.transform().localScale().x, 1.0f);
}

TEST_F(TimedOffer, AnOfferWithoutAnActionIsRefused) {
  auto& button = MakeButton<RetrySlapButton>("RetrySlap");
  button.UpdateButton({});
  Run(1);
  EXPECT_FLOAT_EQ(Y(button), -1500.0f);
}

TEST_F(TimedOffer, TheCarriedActionRunsOnlyWhenAskedAndAClickJustAnswers) {
  auto& button = MakeButton<RetrySlapButton>("RetrySlap");
  int ran = 0;
  button.SetCallback([&] { ++ran; });
  button.transform().SetLocalPosition({0, 0, 0});
  ASSERT_TRUE(Press("WATCH"));
  EXPECT_EQ(ran, 0);  // what a click does is the scene's choice, not the button's
  button.InvokeMethod();
  EXPECT_EQ(ran, 1);
  button.SetInteractable(false);
  EXPECT_FALSE(button.button->interactable());
}

class FadeWindow : public testing::ResultsScene {
 protected:
  UIFadeWindow& MakeWindow() {
    engine::GameObject& object = SceneKit::Panel(world, "FadeWindow", *canvas);
    object.SetActive(false);
    engine::GameObject& panel = SceneKit::Panel(world, "TopPanel", object.transform(), {0, 2000});
    auto& window = object.AddComponent<UIFadeWindow>();
    window.topPanel = static_cast<engine::RectTransform*>(&panel.transform());
    return window;
  }
  static float Height(const UIFadeWindow& w) { return w.topPanel->sizeDelta().y; }
  static bool PanelOn(const UIFadeWindow& w) { return w.topPanel->gameObject().activeSelf(); }
};

TEST_F(FadeWindow, WithoutARetryItOnlySwitchesItsPanelOff) {
  UIFadeWindow& window = MakeWindow();
  window.gameObject().SetActive(true);
  EXPECT_FALSE(PanelOn(window));
  EXPECT_FALSE(root->IsGameIsRetry);
}

TEST_F(FadeWindow, OnARetryItUncoversTheScreenAndLeavesTheFlagToTheSearchScreen) {
  root->IsGameIsRetry = true;
  UIFadeWindow& window = MakeWindow();
  window.gameObject().SetActive(true);
  EXPECT_TRUE(PanelOn(window));
  Run(0.25f);
  EXPECT_NEAR(Height(window), 1000.0f, 40.0f);
  Run(0.3f);
  EXPECT_FALSE(PanelOn(window));
  EXPECT_FLOAT_EQ(Height(window), 0.0f);
  // The bot match still has to read it for its search screen, and clears it itself.
  EXPECT_TRUE(root->IsGameIsRetry);
}

TEST_F(FadeWindow, OpenCoversToTheCanvasHeightAfterAPauseThenCallsBack) {
  canvas->gameObject().GetComponent<engine::Canvas>()->referenceResolution = {1242, 2400};
  UIFadeWindow& window = MakeWindow();
  window.gameObject().SetActive(true);
  int closed = 0;
  window.Open([&] { ++closed; });
  EXPECT_TRUE(PanelOn(window));
  EXPECT_FLOAT_EQ(Height(window), 0.0f);
  Run(0.95f);  // two wipes' pause
  EXPECT_FLOAT_EQ(Height(window), 0.0f);
  Run(0.3f);
  EXPECT_NEAR(Height(window), 1200.0f, 60.0f);
  EXPECT_EQ(closed, 0);
  Run(0.3f);
  EXPECT_FLOAT_EQ(Height(window), 2400.0f);
  EXPECT_EQ(closed, 1);
  window.Open({});  // without an action it just covers
  Run(2);
  EXPECT_FLOAT_EQ(Height(window), 2400.0f);
  EXPECT_EQ(closed, 1);
}

using LetterAnimation = testing::ResultsScene;

TEST_F(LetterAnimation, LettersVanishThenPopInOneAfterAnother) {
  engine::Label& label = SceneKit::Text(world, "Title", *canvas, "HELLO");
  auto& animator = label.gameObject().AddComponent<TextAnimator>();
  animator.text = &label;
  animator.PlayAnimation(0.2f);
  Step();
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(label.letter(k).alpha, 0.0f) << k;
  // With the defaults letter k fades in from 0.2 + (2k + 1) * 0.05 s over 0.1 s:
  // the first from 0.25 s, the fifth from 0.65 s.
  Run(0.23f - 1 / Fps);
  EXPECT_FLOAT_EQ(label.letter(0).alpha, 0.0f);
  Run(0.05f);  // 0.28 s
  EXPECT_GT(label.letter(0).alpha, 0.0f);
  EXPECT_FLOAT_EQ(label.letter(1).alpha, 0.0f);
  Run(0.35f);  // 0.63 s
  EXPECT_FLOAT_EQ(label.letter(2).alpha, 1.0f);
  EXPECT_LT(label.letter(3).alpha, 1.0f);
  EXPECT_FLOAT_EQ(label.letter(4).alpha, 0.0f);
  Run(0.05f);  // 0.68 s
  EXPECT_GT(label.letter(4).alpha, 0.0f);
  EXPECT_GT(label.letter(4).scale, 1.0f - 1e-6f);
  Run(0.5f);
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(label.letter(k).alpha, 1.0f) << k;
    EXPECT_NEAR(label.letter(k).scale, 1.0f, 1e-4f) << k;  // each bounce went to 2 and back
  }
}

TEST_F(LetterAnimation, EachLetterBouncesToTwiceItsSize) {
  engine::Label& label = SceneKit::Text(world, "Title", *canvas, "AB");
  auto& animator = label.gameObject().AddComponent<TextAnimator>();
  animator.text = &label;
  animator.PlayAnimation(0);
  // The first letter's bounce starts at 2 * 0.05 s and peaks 0.1 s later.
  float peak = 0;
  for (float t = 0; t < 0.5f; t += 1 / Fps) {
    Step();
    peak = std::max(peak, label.letter(0).scale);
  }
  EXPECT_NEAR(peak, 2.0f, 0.05f);
  EXPECT_NEAR(label.letter(0).scale, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace match

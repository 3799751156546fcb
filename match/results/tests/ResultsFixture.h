/*
 * Prepares the scene that the result-screen and revive tests share, and the helpers they act
 * through. SetUp installs a manual clock, an SDK and a recording root, then creates the managers
 * and the canvas; a derived fixture calls it before building its own screens. Tests move time with
 * Run or Step and press buttons by their text. The clock, the SDK and the root's Agent pointer are
 * global, so TearDown clears them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/lives/LivesMgr.h"
#include "economy/lives/LivesPanelUI.h"
#include "economy/store/ShopMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "match/LevelMgr.h"
#include "platform/PublisherSdk.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/sound/Haptic.h"
#include "shell/wallet/ResourcesMgr.h"

namespace match::testing {

// The scene root's face, counting the finishes and retries it is asked for.
class RecordingRoot : public shell::GameSystem {
 public:
  int finishes = 0;
  int retries = 0;

  void InitGame(bool) override {}
  // Only records the request and raises the retry flag, which UIFadeWindow reads when it wakes.
  void RetryGame() override {
    ++retries;
    IsGameIsRetry = true;
  }
  void FinishGame() override { ++finishes; }
  void ExitLavaChallenge() override {}
  void FinishChallenge() override {}
  void ExitUnlockedContent() override {}
  void UpdateWinStreak() override {}
  int GetSessionWinStreak() const override { return 0; }
};

// A world on the manual clock with in-memory stores and the managers the
// result screens and the revive offer talk to: the level, the wallet, the
// shop, the lives with their panel and the two streaks, under one canvas.
class ResultsScene : public ::testing::Test {
 protected:
  // A float, so that 1 / Fps is a real frame time of about 0.0167 s; with an int it would be 0.
  static constexpr float Fps = 60;

  void SetUp() override {
    // Clock, prefs and SDK come before the managers, so whatever these look up in Init belongs to
    // this test.
    engine::WallClock::Set(clock);
    world.System<engine::Prefs>();
    shell::Haptic::Reset();
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings{}));
    root = &world.CreateObject("GameSystem").AddComponent<RecordingRoot>();
    shell::GameSystem::Agent = root;
    level = &world.CreateObject("LevelMgr").AddComponent<LevelMgr>();
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    engine::GameObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvas = &canvasObject.transform();
    BuildShop();
    lives = &world.CreateObject("LivesMgr").AddComponent<economy::LivesMgr>();
    // The template is set before Init and needs the canvas made above.
    lives->livesPanelPrefab = &economy::LivesPanelUI::BuildTemplate(world, *canvas);
    lives->Init();
    gold = &world.CreateObject("GoldStreakMgr").AddComponent<progression::GoldStreakMgr>();
    gold->Init();
    boosters = &world.CreateObject("BoosterStreakMgr").AddComponent<progression::BoosterStreakMgr>();
    boosters->Init();
  }
  void TearDown() override {
    // The world is a member and outlives TearDown, so the pointer is cleared while the root still
    // exists and never dangles.
    shell::GameSystem::Agent = nullptr;
    engine::WallClock::Set(nullptr);
    platform::PublisherSdk::Install(nullptr);
  }

  static platform::PublisherSdk& Sdk() { return platform::PublisherSdk::Instance(); }
  static void AtLevel(int value) { EXPECT_TRUE(shell::Prefs().SetInt(LevelMgr::LevelPref, value).ok()); }
  // A failed ASSERT leaves only this helper; the test that called it carries on.
  void SetCoins(int coins) const { ASSERT_TRUE(wallet->Set(shell::ResourceType::Coins, coins)); }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }
  void Run(float seconds) { world.RunFor(seconds, Fps); }
  void Step() { world.Step(1 / Fps); }

  // The active button showing `text` on itself or one of its labels.
  engine::Button* ButtonLabelled(const std::string& text) const {
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
      if (!button->gameObject().activeInHierarchy()) continue;
      // Texts are compared whole, so "RESTART" does not find the icon that reads "RESTART?". The
      // first match wins.
      for (const engine::Label* label : button->gameObject().GetComponentsInChildren<engine::Label>())
        if (label->text() == text) return button;
    }
    return nullptr;
  }
  // Presses the button as a finger would: it must be on screen, uncovered and interactable.
  bool Press(const std::string& text) {
    engine::Button* button = ButtonLabelled(text);
    // A missing button fails the test here with its text, while one that is found but cannot be
    // clicked shows up only in the result.
    if (!button) {
      ADD_FAILURE() << "no button reads " << text;
      return false;
    }
    return engine::UiSystem::Of(world).Click(button->gameObject());
  }

  // A fixed noon in UTC keeps results independent of the day and time zone of the run.
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
  engine::World world;
  // Declared after the world because members are built in order and destroyed in reverse: the
  // scope needs a live world at both ends.
  engine::World::Scope scope{world};
  // The world owns the objects behind these pointers; they are filled in by SetUp.
  RecordingRoot* root = nullptr;
  LevelMgr* level = nullptr;
  shell::ResourcesMgr* wallet = nullptr;
  engine::Transform* canvas = nullptr;
  economy::ShopMgr* shop = nullptr;
  engine::Button* shopClose = nullptr;
  economy::LivesMgr* lives = nullptr;
  progression::GoldStreakMgr* gold = nullptr;
  progression::BoosterStreakMgr* boosters = nullptr;

 private:
  void BuildShop() {
    engine::GameObject& panel = shell::SceneKit::Hidden(shell::SceneKit::Panel(world, "Shop", *canvas));
    // Kept so that a test can close the shop through onClick without a press on the screen.
    shopClose = &shell::SceneKit::Button(world, "Close", panel.transform(), "CLOSE SHOP");
    shop = &world.CreateObject("ShopMgr").AddComponent<economy::ShopMgr>();
    // The cast relies on a UI panel's transform being a RectTransform.
    shop->shopPanel = static_cast<engine::RectTransform*>(&panel.transform());
    shop->closeButton = &shopClose->gameObject();
    shop->Init();
  }
};

}  // namespace match::testing

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/service/MainService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "match/MatchTable.h"
#include "platform/GameServices.h"
#include "platform/PublisherSdk.h"
#include "shell/GameSystem.h"
#include "shell/IdleGameSystem.h"
#include "shell/SceneServices.h"
#include "shell/saved/Stores.h"
#include "shell/sound/Haptic.h"

namespace match::testing {

// The scene root with nothing behind its operations, for the flags the screens read.
using TestRoot = shell::IdleGameSystem;

// A match manager that never plays: the seats' table needs one to wire.
class IdleMatch : public GameMgr {
 public:
  engine::Routine FinishCoroutine() override { co_return; }
};

// A world on the manual clock with in-memory stores, the level keeper, a
// bare scene root and a canvas to build the screens on.
class ScreensFixture : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    shell::Haptic::Reset();
    shell::SceneServices::boardTouchLocked = false;
    world.System<engine::Prefs>();
    platform::GameServices::Install(std::make_unique<platform::GameServices>());
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings::Default()));
    world.CreateObject("LevelMgr").AddComponent<LevelMgr>();
    root = &world.CreateObject("GameSystem").AddComponent<TestRoot>();
    shell::GameSystem::Agent = root;
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  void TearDown() override {
    shell::GameSystem::Agent = nullptr;
    shell::SceneServices::boardTouchLocked = false;
    platform::GameServices::Install(nullptr);
    platform::PublisherSdk::Install(nullptr);
  }

  static void AtLevel(int level) { EXPECT_TRUE(shell::Prefs().SetInt(LevelMgr::LevelPref, level).ok()); }
  void Step() { world.Step(Dt); }
  void RunFor(float seconds) { world.RunFor(seconds); }
  bool Click(const char* path) { return engine::UiSystem::Of(world).Click(path); }

  // The two seats of a table, each with its figure and right hand.
  MatchTable BuildTable() {
    auto& match = world.CreateObject("Match").AddComponent<IdleMatch>();
    auto& board = world.CreateObject("Board").AddComponent<board::MainService>();
    return MatchTable::Build(world, match, board);
  }

  engine::World world;
  engine::World::Scope scope{world};
  TestRoot* root = nullptr;
  engine::GameObject* canvas = nullptr;
};

}  // namespace match::testing

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "match/LevelMgr.h"
#include "match/ScoreMgr.h"
#include "platform/GameServices.h"
#include "platform/PublisherSdk.h"
#include "shell/GameSystem.h"
#include "shell/IdleGameSystem.h"
#include "shell/saved/Stores.h"

namespace progression::testing {

// The scene root with nothing behind its operations, for the flags and settings the managers read.
using TestRoot = shell::IdleGameSystem;

// A world on the manual clock with in-memory stores, fresh platform
// stand-ins, the level and net-worth keepers and a bare scene root.
class ProgressionFixture : public ::testing::Test {
 protected:
  static constexpr float Fps = 60;

  void SetUp() override {
    world.System<engine::Prefs>();
    platform::GameServices::Install(std::make_unique<platform::GameServices>());
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings::Default()));
    world.CreateObject("LevelMgr").AddComponent<match::LevelMgr>();
    score = &world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
    score->Init();
    root = &world.CreateObject("GameSystem").AddComponent<TestRoot>();
    shell::GameSystem::Agent = root;
  }

  void TearDown() override {
    shell::GameSystem::Agent = nullptr;
    platform::GameServices::Install(nullptr);
    platform::PublisherSdk::Install(nullptr);
  }

  template <typename T>
  T& Make(const char* name = "Mgr") {
    auto& mgr = world.CreateObject(name).AddComponent<T>();
    mgr.Init();
    return mgr;
  }

  static void AtLevel(int level) {
    EXPECT_TRUE(shell::Prefs().SetInt(match::LevelMgr::LevelPref, level).ok());
  }
  void RunFor(float seconds) { world.RunFor(seconds, Fps); }
  void Step() { world.Step(1 / Fps); }

  engine::World world;
  engine::World::Scope scope{world};
  match::ScoreMgr* score = nullptr;
  TestRoot* root = nullptr;
};

}  // namespace progression::testing

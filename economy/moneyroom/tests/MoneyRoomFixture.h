#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "economy/moneyroom/MoneyRoomLook.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/moneyroom/MoneyRoomScaleSetting.h"
#include "economy/moneyroom/MoneyRoomScene.h"
#include "economy/rules/MoneyRoomTable.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "match/ScoreMgr.h"
#include "shell/GameSystem.h"
#include "shell/IdleGameSystem.h"

namespace economy::testing {

// The scene root as far as the room needs one: its switches, and a count of
// the matches it was asked to start.
class TestRoot : public shell::IdleGameSystem {
 public:
  int gamesStarted = 0;
  void InitGame(bool) override { ++gamesStarted; }
  void Awake() override { Agent = this; }
  void OnDestroy() override {
    if (Agent == this) Agent = nullptr;
  }
};

// A world with a camera, a canvas, the net worth and the money room built as
// the game builds it, on a level table of the test's choosing.
class MoneyRoomFixture : public ::testing::Test {
 protected:
  static constexpr float Fps = 60;

  // Two levels: 2 x 2 x 2 packs of 1,000 (8,000 in all), then 4 x 2 x 2
  // packs of 2,000 (16,000 more).
  static std::vector<MoneyRoomScaleSetting> TwoLevels() {
    return {{2, 2, 2, 1.0f, 1000, MoneyRoomLook::PackMaterial({"Low", 0.2f, 0.8f, 0.3f, 1})},
            {4, 2, 2, 1.5f, 2000, MoneyRoomLook::PackMaterial({"High", 0.9f, 0.6f, 0.1f, 1})}};
  }

  void SetUp() override {
    world.System<engine::Prefs>();
    root = &world.CreateObject("GameSystem").AddComponent<TestRoot>();
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvas = &canvasObject.transform();
    score = &world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
    score->Init();
  }

  // The room at the current net worth, built at once.
  MoneyRoomMgr& Build(std::vector<MoneyRoomScaleSetting> table = TwoLevels(), bool openBox = false) {
    root->IsNewMoneyBoxEnabled = openBox;
    MoneyRoomMgr& room = MoneyRoomScene::Build(world, *canvas).room;
    room.scaleSettings = std::move(table);
    room.Init({});
    return room;
  }

  void SetNetWorth(std::int64_t amount) { score->SetTotalDontUse(amount); }

  bool Settle(MoneyRoomMgr& room, float seconds = 30) {
    return world.RunUntil([&] { return !room.IsUpdating(); }, seconds, Fps);
  }

  // Packs standing in the box, counted from its columns.
  static int PacksShown(const MoneyRoomMgr& room) {
    int packs = 0;
    for (int x = 0; x < room.Grid().w(); ++x) {
      for (int z = 0; z < room.Grid().l(); ++z) {
        if (const MoneyRoomPack* pack = room.PackAt(x, z)) packs += pack->height();
      }
    }
    return packs;
  }

  engine::World world;
  engine::World::Scope scope{world};
  TestRoot* root = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* canvas = nullptr;
  match::ScoreMgr* score = nullptr;
};

}  // namespace economy::testing

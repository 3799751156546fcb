#pragma once

#include "economy/moneyroom/MoneyRoomMgr.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace economy {

// Builds the money room: its screen on the canvas and its box in world space.
//
// Screen: "MoneyRoom/UI" holds the net-worth counter, the leaderboard, the
// start buttons ("ActionButtons/StartButton", the online buttons), the lives
// and coin counters, the booster streak's menu and the settings button.
// World: "MoneyRoomBox" holds the glass case ("MoneyBox"), the open chest
// with its flaps ("NewMoneyBox/Doors"), the pools of columns ("Packs") and of
// flying bills ("Bills"), and the plinth ("PlatformParent/Platform").
struct MoneyRoomScene {
  static MoneyRoomMgr::Built Build(engine::World& world, engine::Transform& canvas);

  // The parts, for the room and for tests that set up a room of their own.
  static void BuildBox(engine::World& world, MoneyRoomMgr& room);
  static engine::GameObject& BuildPackTemplate(engine::World& world, engine::Transform& parent);
  static engine::GameObject& BuildBillTemplate(engine::World& world, engine::Transform& parent);
};

}  // namespace economy

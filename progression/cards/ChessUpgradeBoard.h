#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace progression {

class ChessUpgradeMgr;
struct GiftBoxSettings;

// Lays out the loadout board screen: the 3-D board (camera, fifteen slots on
// the slots' layer, highlight) and, under `screen`, the buttons, hints, the
// buy menu, the payment menu, the opening screen, the collection and the two
// popups, and hands them all to `mgr`.
struct ChessUpgradeBoard {
  static constexpr int SlotLayer = 12;
  // Where the board stands, away from everything else of the scene.
  static constexpr float BoardX = 200;

  static void Build(engine::World& world, engine::GameObject& screen, ChessUpgradeMgr& mgr,
                    const GiftBoxSettings& settings);
};

}  // namespace progression

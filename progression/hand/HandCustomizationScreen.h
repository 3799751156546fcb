#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace progression {

class HandCustomizationMgr;

// The hand screen: the 3-D hand with its finger and spare spots, the stands, the
// camera over them and the pools under `mgr`'s object; the buttons, tutorial line,
// coin label, name popups and hint finger on `overlay`, a panel of the canvas.
struct HandCustomizationScreen {
  // The screen's own world layers: its spots, its stands and the floor under the finger.
  static constexpr int SpotLayer = 10;
  static constexpr int StandLayer = 11;
  static constexpr int FloorLayer = 12;
  // Far below the money room and the table, where no other camera looks.
  static constexpr float Depth = -300.0f;

  static void Build(engine::World& world, engine::GameObject& overlay, HandCustomizationMgr& mgr);
};

}  // namespace progression

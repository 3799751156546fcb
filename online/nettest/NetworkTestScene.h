#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "online/nettest/GridItemRed.h"
#include "online/nettest/TestGameManager.h"
#include "online/nettest/TestVisualManager.h"

namespace online {

// The scene that tries the networking layer out on its own, apart from the game: a
// grid of cells, the referee, the cube maker with its networked cube template
// (registered with the world's layer) and the small screen. The caller gives the
// layer its transport and starts it.
struct NetworkTestScene {
  static constexpr int kGridSize = 5;

  TestGameManager& manager;
  TestVisualManager& visuals;
  engine::Camera& camera;
  std::vector<GridItemRed*> cells;  // cell (x, y) at index y * kGridSize + x, placed at (x, y)

  GridItemRed& Cell(int x, int y) const { return *cells[static_cast<std::size_t>(y * kGridSize + x)]; }
};

NetworkTestScene BuildNetworkTestScene(engine::World& world);

}  // namespace online

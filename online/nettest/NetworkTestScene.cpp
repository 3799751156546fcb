/*
 * Assembles the test scene in code: camera, grid, cube template, the two managers and the badges.
 * The template is handed to two places, the network layer under a name and the visual manager as
 * the object to copy. The returned struct holds references and pointers to objects in the world,
 * so it must not be used after they are gone.
 */
#include "online/nettest/NetworkTestScene.h"

#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "online/net/NetworkLayer.h"
#include "online/net/Networked.h"
#include "online/nettest/NetworkTestScreen.h"

namespace online {

namespace {

constexpr float kCellDepth = 0.5f;  // behind the cubes, which sit at z = 0

engine::Camera& BuildCamera(engine::World& world) {
  engine::GameObject& object = world.CreateObject("Main Camera");
  // With cells at 0 to 4 the middle is (5 - 1) / 2 = 2, so the camera sits over the cell at (2,
  // 2).
  const float middle = (NetworkTestScene::kGridSize - 1) / 2.0f;
  object.transform().SetPosition({middle, middle, -10.0f});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(NetworkTestScene::kGridSize * 0.75f);
  camera.SetBackgroundColor({0.12f, 0.12f, 0.16f, 1.0f});
  // GridPointer looks for the camera on its own object, so it has to be added to this one.
  object.AddComponent<GridPointer>();
  return camera;
}

// The template is never shown itself: it stays inactive, and SpawnCube activates the copies it
// makes. It carries Networked because SpawnCube spawns a copy through that component and destroys
// a copy without one.
engine::GameObject& BuildCubeTemplate(engine::World& world) {
  engine::GameObject& cube = engine::Primitives::Create(world, engine::PrimitiveType::Cube, "NetCube");
  cube.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  cube.SetLayer(2);  // rays pass through it to the cell below
  cube.AddComponent<net::Networked>();
  cube.SetActive(false);
  return cube;
}

// Both anchors are the top centre of the parent, and x and -160 are offsets from there. Badges 160
// wide at -120 and 120 leave a gap of 240 - 160 = 80 between them.
engine::Image& Badge(engine::World& world, engine::Transform& parent, const std::string& name, float x) {
  engine::GameObject& object = world.CreateUIObject(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetAnchorMin({0.5f, 1.0f});
  rect.SetAnchorMax({0.5f, 1.0f});
  rect.SetAnchoredPosition({x, -160.0f});
  rect.SetSizeDelta({160.0f, 160.0f});
  return object.AddComponent<engine::Image>();
}

void BuildScreen(engine::World& world) {
  engine::GameObject& canvas = world.CreateUIObject("NetworkTestScreen");
  canvas.AddComponent<engine::Canvas>();
  auto& screen = canvas.AddComponent<NetworkTestScreen>();
  screen.localSide = &Badge(world, canvas.transform(), "LocalSide", -120.0f);
  screen.connection = &Badge(world, canvas.transform(), "Connection", 120.0f);
}

}  // namespace

NetworkTestScene BuildNetworkTestScene(engine::World& world) {
  engine::World::Scope scope(world);
  engine::Camera& camera = BuildCamera(world);
  std::vector<GridItemRed*> cells;
  // Rows run outside and columns inside, which is the order Cell counts in: (3, 1) is pushed at
  // index 1 * 5 + 3 = 8. With the loops swapped, Cell(3, 1) would return the cell placed at (1,
  // 3).
  for (int y = 0; y < NetworkTestScene::kGridSize; ++y) {
    for (int x = 0; x < NetworkTestScene::kGridSize; ++x) {
      engine::GameObject& cell = engine::Primitives::Create(
          world, engine::PrimitiveType::Cube, "Cell " + std::to_string(x) + " " + std::to_string(y));
      cell.transform().SetPosition({static_cast<float>(x), static_cast<float>(y), kCellDepth});
      cell.transform().SetLocalScale({0.9f, 0.9f, 0.1f});
      cell.GetComponent<engine::MeshRenderer>()->material().SetColor({0.8f, 0.8f, 0.85f, 1.0f});
      cells.push_back(&cell.AddComponent<GridItemRed>());
    }
  }
  engine::GameObject& cube = BuildCubeTemplate(world);
  world.System<net::NetworkLayer>().RegisterTemplate("NetCube", cube);
  // The visual manager looks the game manager up once, in its Start, and gets no clicks if there
  // is none by then.
  auto& manager = world.CreateObject("GameManager").AddComponent<TestGameManager>();
  auto& visuals = world.CreateObject("VisualManager").AddComponent<TestVisualManager>();
  visuals.cube = &cube;
  BuildScreen(world);
  return {manager, visuals, camera, std::move(cells)};
}

}  // namespace online

#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

// A board-sized scene: a lattice of node spheres on layer 9, a box per center and the
// floor plane, seen by a main camera from above.
void BuildBoard(engine::World& world, int nodes) {
  using namespace engine;
  GameObject& cam = world.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 13, -15});
  cam.transform().SetEulerAngles({45, 0, 0});
  cam.AddComponent<Camera>();
  world.CreateObject("floor").AddComponent<PlaneCollider>().SetSize(PlaneCollider::Unbounded());
  for (int i = 0; i < nodes; ++i) {
    GameObject& node = world.CreateObject("node");
    node.SetLayer(9);
    node.transform().SetPosition(
        {static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i / 10) - 5.0f});
    node.AddComponent<SphereCollider>().SetRadius(0.3f);
    GameObject& center = world.CreateObject("center");
    center.transform().SetPosition(node.transform().position() + Vector3{0.5f, 0.0f, 0.3f});
    center.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  }
}

// One pointer cast per frame as the board's touch input does: main camera lookup, ray
// through the pointer, 100 units, node layer only.
void BM_PointerRaycast(benchmark::State& state) {
  engine::World world;
  engine::World::Scope scope(world);
  BuildBoard(world, static_cast<int>(state.range(0)));
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    engine::RaycastHit hit;
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({100.0f + x, 1200.0f, 0.0f});
    benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit, 100.0f, 1 << 9));
  }
}
BENCHMARK(BM_PointerRaycast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

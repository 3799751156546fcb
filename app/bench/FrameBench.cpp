// A busy frame of the money room in a 540 x 1170 window on whatever OpenGL the display
// offers (Mesa's software rasteriser under xvfb-run): the engine's update and the draw
// timed apart, every frame drawn in full, over 600 frames. Run it under a display:
//   xvfb-run -a build/release/app/desktop_bench

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/game/GameWindow.h"
#include "app/render/FrameRenderer.h"
#include "economy/MoneyRoomMgr.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "scene/GameLoader.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "shell/GameSettingsMgr.h"
#include "shell/GameSystem.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the process is counted, so the benchmark can tell whether a
// steady-state draw allocates.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The counting new takes from malloc, so free is the matching release; the compiler cannot
// see that the replacement pair belongs together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

double Percentile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void MoneyRoomFrame(benchmark::State& state) {
  app::GameWindow::Settings settings;
  settings.resizable = false;
  auto window = app::GameWindow::Open(settings);
  if (!window.ok()) {
    state.SkipWithError(window.error().message.c_str());
    return;
  }
  auto renderer = app::FrameRenderer::Create();
  if (!renderer.ok()) {
    state.SkipWithError(renderer.error().message.c_str());
    return;
  }
  window.value()->SetSwapInterval(0);
  int width = 0, height = 0;
  window.value()->DrawableSize(width, height);
  engine::World world;
  engine::World::Scope scope(world);
  world.System<engine::Screen>().SetResolution(width, height);
  const scene::GameScene game = scene::BuildGameScene(world);
  const auto inRoom = [&] {
    const scene::GameSystemRoot* root = game.root.Get();
    return root != nullptr && root->MoneyRoomMgr && root->MoneyRoomMgr->gameObject().activeInHierarchy() &&
           !game.loader->LoadingScreen->activeSelf();
  };
  // A first run stops at the character choice; the saved choice makes it go on.
  for (int frame = 0; frame < 60 * 10 && !inRoom(); ++frame) {
    world.Step(1.0f / 60);
    if (auto* man = world.FindObjectByName("ManButton")) {
      if (man->activeInHierarchy()) world.System<engine::UiSystem>().Click(*man);
    }
    if (auto* start = world.Find("Canvas/CharacterSelection/Visual/Container2/StartButton")) {
      world.System<engine::UiSystem>().Click(*start);
    }
  }
  if (!inRoom()) {
    state.SkipWithError("the game did not reach the money room");
    return;
  }
  // The settings card over the room: more to draw.
  if (shell::GameSettingsMgr::Agent) shell::GameSettingsMgr::Agent->ShowSettingsMenu();
  for (int frame = 0; frame < 60; ++frame) {
    world.Step(1.0f / 60);
    renderer.value()->Invalidate();
    renderer.value()->Render(world, width, height);
  }
  glFinish();

  constexpr int kFrames = 600;
  std::vector<double> update, draw;
  update.reserve(kFrames);
  draw.reserve(kFrames);
  long drawAllocations = 0;
  for (auto _ : state) {
    update.clear();
    draw.clear();
    drawAllocations = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Step(1.0f / 60);
      const auto t1 = std::chrono::steady_clock::now();
      const long before = allocations.load(std::memory_order_relaxed);
      renderer.value()->Invalidate();
      renderer.value()->Render(world, width, height);
      drawAllocations += allocations.load(std::memory_order_relaxed) - before;
      glFinish();  // the software rasteriser does its work here
      const auto t2 = std::chrono::steady_clock::now();
      update.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
  }
  state.counters["update_median_ms"] = Percentile(update, 0.5);
  state.counters["update_p99_ms"] = Percentile(update, 0.99);
  state.counters["draw_median_ms"] = Percentile(draw, 0.5);
  state.counters["draw_p99_ms"] = Percentile(draw, 0.99);
  state.counters["draw_allocs_per_frame"] = static_cast<double>(drawAllocations) / kFrames;
  state.counters["ui_vertices"] = renderer.value()->stats().uiVertices;
}

BENCHMARK(MoneyRoomFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include "bench/FullBoard.h"
#include "board/build/BoardScene.h"
#include "engine/core/Resources.h"
#include "engine/scene/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A full board: 37 nodes, 54 centers waiting for pieces, 48 settled ropes, on
// the first level (without its tutorial) with the idle-hint timer running.
struct FullBoard {
  engine::World world;
  board::BoardScene scene;

  FullBoard() {
    engine::World::Scope scope(world);
    scene = bench::OpenFullBoard(world);
    scene.board->RestartIdleHint();
  }
};

void BM_FrameOfAFullBoard(benchmark::State& state) {
  if (engine::Resources::Root().empty()) engine::Resources::SetRoot("assets");
  FullBoard full;
  board::MainService& b = *full.scene.board;
  int frames = 0;
  for (auto _ : state) {
    full.world.Step(kFrame);
    // Keep the three-second timer waiting, as on a board where the player thinks.
    if (++frames % 120 == 0) {
      state.PauseTiming();
      b.RestartIdleHint();
      state.ResumeTiming();
    }
  }
  state.counters["ropes"] = static_cast<double>(b.lineParent->childCount());
  state.counters["hint"] = b.hitRoutine.running() ? 1 : 0;
}
BENCHMARK(BM_FrameOfAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

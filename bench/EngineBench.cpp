#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct EmptyUpdate : engine::Component {
  void Update() override {}
};

struct Idle : engine::Component {};

struct Looper : engine::Component {
  engine::Routine Loop() {
    for (;;) co_await engine::NextFrame();
  }
};

// One frame of a world of N objects, each with an empty Update.
void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<EmptyUpdate>();
  world.Step(kFrame);  // their Starts
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components without Update cost nothing per frame.
void BM_FrameOfIdleComponents(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<Idle>();
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N routines that each wait one frame, again and again.
void BM_FrameOfRoutines(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& looper = world.CreateObject("o").AddComponent<Looper>();
    looper.StartRoutine(looper.Loop());
  }
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

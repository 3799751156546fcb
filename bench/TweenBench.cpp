/*
 * Measures what one tween update costs under three loads of 5,000 tweens: loose float tweens,
 * float tweens joined into sequences, and transform moves inside a world. Each benchmark builds
 * its tweens before the timed loop, so the loop times frame steps of 1/60 second and no set-up.
 * The first two drive the manager directly, while the third goes through World::Step and so pays
 * for the rest of a world's frame too.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// One frame of 5,000 simultaneous float tweens (a busy screen of counters, fades and moves).
void BM_TweenFrame5000(benchmark::State& state) {
  engine::TweenManager tweens;
  tweens.SetCapacity(5000, 0);
  std::vector<float> values(5000, 0.0f);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The getter and setter keep this raw pointer, so the vector must not be resized afterwards: a
    // reallocation would leave them pointing at freed memory.
    float* v = &values[i];
    tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0f + static_cast<float>(i % 7))
        .SetEase(static_cast<engine::Ease>(1 + i % 31))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  // Counts 5,000 items per iteration, so the reported rate is tweens per second rather than
  // frames.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_TweenFrame5000);

// The same number of tweens nested in 1,000 sequences of five steps each.
void BM_SequenceFrame5000(benchmark::State& state) {
  engine::TweenManager tweens;
  std::vector<float> values(5000, 0.0f);
  for (std::size_t s = 0; s < 1000; ++s) {
    engine::Sequence seq = tweens.CreateSequence().SetLoops(-1, engine::LoopType::Yoyo);
    for (std::size_t k = 0; k < 5; ++k) {
      // Gives each tween its own slot: sequence 2, step 3 uses index 13, and the last pair, 999
      // and 4, uses 4999.
      float* v = &values[s * 5 + k];
      seq.Join(tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                                0.5f + 0.1f * static_cast<float>(k)));
    }
  }
  for (auto _ : state) {
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_SequenceFrame5000);

// 5,000 objects each moving, in a world's frame (the tween phase of World::Step).
void BM_TransformTweenFrame5000(benchmark::State& state) {
  engine::World world;
  world.System<engine::TweenManager>().SetCapacity(5000, 0);
  for (int i = 0; i < 5000; ++i) {
    engine::GameObject& object = world.CreateObject("Note");
    engine::DoMove(object.transform(), {static_cast<float>(i % 100), 1.0f, 2.0f},
                   1.0f + static_cast<float>(i % 5))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_TransformTweenFrame5000);

}  // namespace

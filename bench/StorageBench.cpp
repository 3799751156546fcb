#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/PrefsStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "platform/GameServices.h"

namespace {

// Money counters format a 64-bit amount with group separators every frame.
void BM_FormatMoneyN0(benchmark::State& state) {
  const engine::Culture culture = engine::Culture::Get("en-US");
  long long amount = 1'234'567'890;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::NumberFormat::Format(amount, "N0", culture));
    ++amount;
  }
}
BENCHMARK(BM_FormatMoneyN0);

void BM_CompositeMoneyText(benchmark::State& state) {
  const engine::Culture culture = engine::Culture::Invariant();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::TextFormat::TryFormat(culture, "{0:N0}$", {9'876'543'210LL}));
  }
}
BENCHMARK(BM_CompositeMoneyText);

// Saved values are read from memory, not from the database.
void BM_PrefsGetInt(benchmark::State& state) {
  auto store = engine::PrefsStore::InMemory();
  // In-memory store: every write is taken.
  for (int i = 0; i < 1000; ++i) store->SetInt("AttemptPref_" + std::to_string(i), i).IgnoreError();
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("AttemptPref_500"));
}
BENCHMARK(BM_PrefsGetInt);

// The start reads the platform's achievements file: a big one (100,000 unlocks,
// about 0.9 MB) loads in time linear in its size.
void BM_GameServicesLoadBigFile(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("zelvanor-bench-services-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(file);
    out << R"({"achievements": [)";
    for (int i = 0; i < state.range(0); ++i) out << (i ? "," : "") << "\"achievement" << i << "\"";
    out << "]}";
  }
  for (auto _ : state) {
    const platform::GameServices services(file);
    benchmark::DoNotOptimize(services.UnlockedAchievements().size());
  }
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GameServicesLoadBigFile)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace

#include <benchmark/benchmark.h>

#include "engine/storage/PrefsStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"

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

}  // namespace

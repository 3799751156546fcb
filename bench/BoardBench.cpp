#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/BenchAssets.h"

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/SetOperations.h"

namespace {

const board::LevelRecipes* Recipes() {
  static const auto loaded = board::LevelRecipes::Load(bench::AssetsFolder() + "/levels.json");
  return loaded ? &loaded.value() : nullptr;
}

board::Board LevelBoard() {
  board::Board board;
  board::SetOperations(board, *Recipes(), {14, 2, false});
  return board;
}

// Lattice, centers and the level's deal: what a match or a simulated game starts with.
void BM_BuildLevel(benchmark::State& state) {
  if (!Recipes()) return state.SkipWithError("levels.json not found in the assets folder (ZELVANOR_ASSETS)");
  for (auto _ : state) {
    board::Board board;
    board::SetOperations(board, *Recipes(), {14, 2, false});
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_BuildLevel);

// A whole playout: a copy of a fresh board, then every line in list order.
void BM_PlayoutAllLines(benchmark::State& state) {
  if (!Recipes()) return state.SkipWithError("levels.json not found in the assets folder (ZELVANOR_ASSETS)");
  const board::Board fresh = LevelBoard();
  for (auto _ : state) {
    board::Board board = fresh;
    std::uint64_t completed = 0;
    for (int line : board.AvailableLines()) completed ^= board.ApplyLine(line).Bits();
    benchmark::DoNotOptimize(completed);
  }
}
BENCHMARK(BM_PlayoutAllLines);

// What the bot asks for every candidate: the centers each open line would complete.
void BM_CompletableForEveryLine(benchmark::State& state) {
  if (!Recipes()) return state.SkipWithError("levels.json not found in the assets folder (ZELVANOR_ASSETS)");
  board::Board board = LevelBoard();
  int drawn = 0;
  for (int line : board.AvailableLines())
    if (drawn++ % 2 == 0) board.ApplyLine(line);
  for (auto _ : state) {
    int total = 0;
    for (int line : board.AvailableLines()) total += board.CompletableBy(line).Size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CompletableForEveryLine);

}  // namespace

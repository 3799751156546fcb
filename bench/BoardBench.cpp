#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/SetOperations.h"

namespace {

const board::LevelRecipes* Recipes() {
  static const auto loaded = [] {
    const char* assets = std::getenv("ZELVANOR_ASSETS");
    return board::LevelRecipes::Load(std::string(assets ? assets : "assets") + "/levels.json");
  }();
  return loaded ? &loaded.value() : nullptr;
}

board::Board LevelBoard() {
  board::Board board;
  board::SetOperations(board, *Recipes(), {14, 2, false});
  return board;
}

// Lattice, centers and the level's deal: what a match or a simulated game starts with.
void BM_BuildLevel(benchmark::State& state) {
  if (!Recipes()) return state.SkipWithError("assets/levels.json not found (run from the repository root)");
  for (auto _ : state) {
    board::Board board;
    board::SetOperations(board, *Recipes(), {14, 2, false});
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_BuildLevel);

// A whole playout: a copy of a fresh board, then every line in list order.
void BM_PlayoutAllLines(benchmark::State& state) {
  if (!Recipes()) return state.SkipWithError("assets/levels.json not found (run from the repository root)");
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
  if (!Recipes()) return state.SkipWithError("assets/levels.json not found (run from the repository root)");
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

/*
 * Times one world step of a crowded match scene. BusyMatch builds the board, two money stacks and
 * up to ten pieces once. Before each step, with the clock paused, Stir restarts what has come to
 * rest, so the measured frames keep having work to do. The bothStacksBusy counter is the share of
 * frames that ended with both stacks still changing, which shows how well that load held.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/BenchAssets.h"
#include "bench/FullBoard.h"
#include "board/build/BoardScene.h"
#include "board/pieces/ChessPool.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "match/MoneyMgr.h"
#include "match/MoneyStack.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFlyingPieces = 10;

// A busy frame of a match: the full board (48 ropes), both money stacks
// growing and shrinking by hundreds of notes, and pieces jumping onto centers.
struct BusyMatch {
  // Declared first and so destroyed last: the scene and the raw pointers below refer to objects
  // that live in this world.
  engine::World world;
  board::BoardScene scene;
  match::MoneyMgr* money = nullptr;
  std::array<match::MoneyStack*, 2> stacks{};
  std::vector<board::Chess*> pieces;
  int frame = 0;

  BusyMatch() {
    engine::World::Scope scope(world);
    scene = bench::OpenFullBoard(world);
    money = &world.CreateObject("MoneyMgr").AddComponent<match::MoneyMgr>();
    money->Init();
    for (std::size_t i = 0; i < stacks.size(); ++i) {
      stacks[i] = money->GetStack();
      stacks[i]->transform().SetLocalPosition({i == 0 ? -5.0f : 5.0f, 0.0f, 0.0f});
      stacks[i]->Init(1000);
    }
    for (int i = 0; i < kFlyingPieces; ++i)
      if (auto piece = board::ChessPool::Agent->GetChess(i % 6, i % 2 == 1); piece.ok())
        pieces.push_back(piece.value());
  }

  // Keeps everything moving: a stack that settles gets a new value, a piece
  // that landed jumps to the next center.
  void Stir() {
    // From 1000 a stack first shrinks to 40 or 41, then grows to 5000, then shrinks again; a busy
    // one is left to finish.
    for (std::size_t i = 0; i < stacks.size(); ++i)
      if (!stacks[i]->IsBusy) stacks[i]->Set(stacks[i]->Value > 500 ? 40 + static_cast<int>(i) : 5000);
    // A 0.3 second jump takes 18 frames at 60 per second, so it has landed before the next one
    // starts 20 frames later.
    if (frame % 20 != 0) return;
    const auto centers = scene.board->TotalCenters();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Pieces aim five centers apart and move on by one each round: at frame 40, piece 3 gets 2 +
      // 15, center 17.
      const auto& target = centers[(static_cast<std::size_t>(frame / 20) + i * 5) % centers.size()];
      engine::DoJump(pieces[i]->transform(), target->transform().position(), 1.0f, 1, 0.3f);
    }
  }
};

void BM_BusyMatchFrame(benchmark::State& state) {
  if (engine::Resources::Root().empty()) engine::Resources::SetRoot(bench::AssetsFolder());
  BusyMatch match;
  engine::World::Scope scope(match.world);
  std::int64_t busyFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.Stir();
    ++match.frame;
    state.ResumeTiming();
    match.world.Step(kFrame);
    busyFrames += match.stacks[0]->IsBusy && match.stacks[1]->IsBusy ? 1 : 0;
  }
  state.counters["ropes"] = static_cast<double>(match.scene.board->lineParent->childCount());
  state.counters["notes"] =
      static_cast<double>(match.stacks[0]->GetBills().size() + match.stacks[1]->GetBills().size());
  state.counters["bothStacksBusy"] =
      benchmark::Counter(static_cast<double>(busyFrames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BusyMatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

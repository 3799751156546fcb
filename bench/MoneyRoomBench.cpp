/*
 * Measures filling the money room up to the top leaderboard amount, once through a live scene and
 * once on the grid rules alone, so the gap between the two is roughly the cost of the scene. The
 * scene run first creates preferences, camera, canvas and score, then builds the room and calls
 * Init repeatedly. The grid run parses the table once and replays the climb from level 0 in each
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "bench/BenchAssets.h"

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/moneyroom/MoneyRoomScene.h"
#include "economy/rules/MoneyRoomGrid.h"
#include "economy/rules/MoneyRoomLevels.h"
#include "economy/rules/MoneyRoomTable.h"
#include "economy/rules/NetWorthLeaderboard.h"
#include "engine/core/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "match/ScoreMgr.h"

namespace {

// Initialized before main runs, so Points must already work by then and return a list with at
// least one entry.
const std::int64_t kTop = economy::NetWorthLeaderboard::Points().back().money;

// The whole room rebuilt at the leaderboard's top amount, as a start of the
// game does: every level filled in turn, each pack placed and sized.
void BM_MoneyRoomRebuildAtTheTop(benchmark::State& state) {
  engine::Resources::SetRoot(bench::AssetsFolder());
  engine::World world;
  engine::World::Scope scope(world);
  world.System<engine::Prefs>();
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  engine::GameObject& canvas = world.CreateUIObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& score = world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
  score.Init();
  // Init receives no amount, so the total has to be in the score before the room is filled.
  score.SetTotalDontUse(kTop);
  economy::MoneyRoomMgr& room = economy::MoneyRoomScene::Build(world, canvas.transform()).room;
  // Too few scale settings is taken as a sign that the table did not load; going on would time a
  // room without its data.
  if (room.scaleSettings.size() < 2)
    return state.SkipWithError("money-room.json not found in the assets folder");
  for (auto _ : state) {
    room.Init({});
    benchmark::DoNotOptimize(room.Grid().usedCells());
  }
  state.counters["packs"] = static_cast<double>(room.Grid().usedCells());
  state.counters["levels"] = static_cast<double>(room.Grid().level() + 1);
  // Clears the root so that a later benchmark that sets it only when empty picks its own folder.
  engine::Resources::SetRoot({});
}
BENCHMARK(BM_MoneyRoomRebuildAtTheTop)->Unit(benchmark::kMillisecond);

// The same fill on the grid alone, without a scene: the rules' share.
void BM_MoneyRoomGridFillToTheTop(benchmark::State& state) {
  std::ifstream file(bench::AssetsFolder() + "/money-room.json");
  std::ostringstream text;
  text << file.rdbuf();
  const auto rows = economy::MoneyRoomTable::Parse(text.str(), "money-room.json");
  if (!rows) return state.SkipWithError("money-room.json not found in the assets folder");
  const economy::MoneyRoomLevels levels(economy::MoneyRoomTable::Levels(rows.value()));
  const economy::MoneyRoomGrid::Draw draw = [](int low, int high) {
    return engine::Random::Range(low, high);
  };
  const int last = levels.ResolveDimensions(kTop).dimI;
  for (auto _ : state) {
    // The draws come from the global generator, so resetting it gives the same sequence, and the
    // same work, in each iteration.
    engine::Random::InitState(0);
    economy::MoneyRoomGrid grid;
    grid.Reset(levels.GetDimensionsForLevel(0));
    for (int s = 0; s <= last; ++s) {
      if (s > 0) grid.MoveToLevel(levels.GetDimensionsForLevel(s), levels.GetDimensionsForLevel(s - 1));
      // Levels below the last are filled to their cumulative capacity, the last one only to kTop.
      // If last is 3, levels 0 to 2 are filled up and level 3 stops at the target.
      const std::int64_t amount = s < last ? levels.GetCumulativeCapacity(s) : kTop;
      grid.BeginRun();
      // The count is tested first, so nothing is drawn once the target is met; a false from
      // AddPack ends the loop when the target can't be reached.
      while (grid.usedCells() < levels.PacksFor(s, amount) && grid.AddPack(draw)) {
      }
    }
    benchmark::DoNotOptimize(grid.usedCells());
  }
}
BENCHMARK(BM_MoneyRoomGridFillToTheTop)->Unit(benchmark::kMicrosecond);

}  // namespace

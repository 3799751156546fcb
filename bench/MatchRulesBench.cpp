/*
 * Times the bot's move choice, the older best-move choice and whole simulated games on boards
 * built from the asset files. Recipes and Bot load those files once and hand out pointers, which
 * are null after a failed load. The benchmarks test both pointers before Opening, MidGame or
 * BotMoveChoice run, because those helpers dereference them unchecked. Boards are set up outside
 * the timed loops, and fixed seeds repeat the same draws from run to run.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchAssets.h"
#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/SetOperations.h"
#include "match/rules/BotChoice.h"
#include "match/rules/BotSettings.h"
#include "match/rules/GameSimulator.h"
#include "match/rules/PossibleMoves.h"
#include "match/rules/ScoreCalculator.h"
#include "match/rules/SeededRandom.h"

namespace {

using namespace match::rules;

std::string Asset(const char* name) { return bench::AssetsFolder() + "/" + name; }

const board::LevelRecipes* Recipes() {
  // A function-local static is initialized once, on the first call. A failed load is kept as well,
  // so later calls return null without reading the file again.
  static const auto loaded = board::LevelRecipes::Load(Asset("levels.json"));
  return loaded ? &loaded.value() : nullptr;
}

const BotSettings* Bot() {
  static const auto loaded = BotSettings::Load(Asset("bot.json"));
  return loaded ? &loaded.value() : nullptr;
}

// The opening board of level 21 as a bot match deals it.
board::Board Opening() {
  board::Board board;
  // The index is zero-based: 20 here is the level that MidGame asks PrepareLevel for as 21.
  board::SetOperations(board, *Recipes(), {20, 0, false});
  return board;
}

// The same board twenty simulated moves in, where most lines complete something.
board::Board MidGame() {
  SeededRandom random(1);
  GameSimulator simulator(*Bot(), SimulatorSettings{}, random);
  static const GameSimulator::Level level =
      GameSimulator::PrepareLevel(*Recipes(), *Bot(), SimulatorSettings{}, 21);
  simulator.StartGame(level);
  // The work is in the condition: at most twenty moves, fewer if PlayMove returns false earlier.
  for (int i = 0; i < 20 && simulator.PlayMove(); ++i) {
  }
  return simulator.GetBoard();
}

// One bot move choice at each difficulty index of the new logic: 0 and 1 take
// the legacy choice, 2 to 5 the human-like one.
void BotMoveChoice(benchmark::State& state, const board::Board& board) {
  const int index = static_cast<int>(state.range(0));
  SeededRandom random(7);
  ScoreCalculator calculator(random);
  MoveList listing;
  GetAllPossibleMoves(board, 30, 30, listing);
  calculator.PrecomputeLineCenters(listing.Span(), board);
  // One entry per benchmark argument: DenseRange(0, 5) supplies indexes 0 to 5, so a wider range
  // needs more entries here. Index 3, for example, plays as level 10.
  const int levels[] = {1, 3, 6, 10, 16, 25};
  BotSetup setup = BotSetup::Initialize(levels[index], DifficultyLevel::Default, true, *Bot());
  const BotTurn turn{30, 30, 15, levels[index], true, false, 3};
  MoveList moves;
  for (auto _ : state) {
    // Listing the moves is timed together with the choice, whereas the precomputation above ran
    // once before the loop.
    GetBotPossibleMoves(board, turn.playerScore, turn.aiScore, moves);
    benchmark::DoNotOptimize(ChooseBotMove(calculator, setup, *Bot(), board, turn, moves.Span()));
  }
}

void BM_BotMoveChoiceOpening(benchmark::State& state) {
  if (!Recipes() || !Bot()) return state.SkipWithError("assets not found (run from the repository root)");
  BotMoveChoice(state, Opening());
}
BENCHMARK(BM_BotMoveChoiceOpening)->DenseRange(0, 5);

void BM_BotMoveChoiceMidGame(benchmark::State& state) {
  if (!Recipes() || !Bot()) return state.SkipWithError("assets not found (run from the repository root)");
  BotMoveChoice(state, MidGame());
}
BENCHMARK(BM_BotMoveChoiceMidGame)->DenseRange(0, 5);

// The old logic's best-move choice at each difficulty index (the simulator's bot).
void BM_BestMoveByDifficulty(benchmark::State& state) {
  if (!Recipes() || !Bot()) return state.SkipWithError("assets not found (run from the repository root)");
  const board::Board board = state.range(1) == 0 ? Opening() : MidGame();
  SeededRandom random(7);
  ScoreCalculator calculator(random);
  MoveList moves;
  GetAllPossibleMoves(board, 30, 30, moves);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        calculator.ChooseBestMove(moves.Span(), board, 30, 30, static_cast<int>(state.range(0))));
}
// Ten runs, five difficulties on two boards; {3, 1} is difficulty 3 on the mid-game board.
BENCHMARK(BM_BestMoveByDifficulty)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}});

// Whole simulated games on one core; items per second is games per second per core.
void BM_SimulatedGame(benchmark::State& state) {
  if (!Recipes() || !Bot()) return state.SkipWithError("assets not found (run from the repository root)");
  const GameSimulator::Level level =
      GameSimulator::PrepareLevel(*Recipes(), *Bot(), SimulatorSettings{}, static_cast<int>(state.range(0)));
  SeededRandom random;
  GameSimulator simulator(*Bot(), SimulatorSettings{}, random);
  int game = 0;
  for (auto _ : state) {
    // Seeding from the level and a running number gives game 5 the same seed in each run, however
    // many numbers the earlier games drew.
    random.Seed(GameSeed(0, level.level, game++));
    benchmark::DoNotOptimize(simulator.PlayGame(level));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatedGame)->Arg(21)->Arg(60)->Arg(100);

}  // namespace

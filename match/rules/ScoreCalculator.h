#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "board/rules/Board.h"
#include "board/rules/CenterList.h"
#include "board/rules/CenterSet.h"
#include "board/rules/LineSet.h"
#include "board/rules/OperationType.h"
#include "match/rules/Move.h"
#include "match/rules/MoveEvaluation.h"
#include "match/rules/RandomSource.h"
#include "match/rules/RulesLog.h"

namespace match::rules {

// The move evaluator: predicts what a line would do to the two money stacks,
// looks one reply ahead, turns the outcome into a quality with a little noise
// and picks a line for the bot, the human's hint or the balancing simulator.
// It never changes the board.
//
// The mover is the side whose line is evaluated, the victim the other side.
// Every effect routine takes the victim's stack first and the mover's second
// and returns them in that order; the bot's own searches pass (human, bot).
//
// One instance per user (the bot seat, the board's hint, each simulator
// thread): the scratch buffers and the exclusion set are its own, so an
// evaluation allocates nothing and instances run side by side. The triangle
// lists and node paths of every line come precomputed with the lattice; the
// instance only records which lines its board has announced.
class ScoreCalculator {
 public:
  static constexpr int kMaxMoves = MoveList::kCapacity;

  // The two stacks after applying centers: (victim, mover).
  struct Stacks {
    std::int64_t victim = 0;
    std::int64_t mover = 0;
    friend bool operator==(const Stacks&, const Stacks&) = default;
  };

  // A line and its reverse share a key: the smaller and the larger hash of the
  // two ends' coordinates.
  using LineKey = std::pair<std::int32_t, std::int32_t>;

  explicit ScoreCalculator(RandomSource& random, RulesLog log = {});
  ScoreCalculator(const ScoreCalculator&) = delete;
  ScoreCalculator& operator=(const ScoreCalculator&) = delete;

  // --- the board's lines -------------------------------------------------
  // Called when a level is shown (and by the simulator before each game); does
  // nothing until ClearPrecomputedData when it has run already.
  void PrecomputeLineCenters(std::span<const Move> allMoves, const board::Board& board);
  void ClearPrecomputedData();
  bool IsPrecomputed() const { return isPrecomputed_; }
  static LineKey GetLineKey(const board::Lattice& lattice, int startNode, int endNode);

  // --- centers a line would complete --------------------------------------
  // Completable: empty, exactly two sides covered, and the uncovered side on
  // the line. A pair of nodes that is not a legal line completes nothing.
  board::CenterList FindPotentialCentersAlongLine(int startNode, int endNode,
                                                  const board::Board& board) const;
  // The same without leaving out the centers of the move under evaluation.
  board::CenterList FindPotentialCentersAlongLineSim(int startNode, int endNode,
                                                     const board::Board& board) const;
  // Appends them to `result`; a line the board never announced adds nothing.
  void FillPotentialCentersAlongLine(int startNode, int endNode, const board::Board& board,
                                     board::CenterList& result, bool excludeTempOccupied) const;
  // Centers one line away from completable: empty, one side covered, an
  // uncovered side on the line (0 for a line the board never announced).
  int CountSetupCenters(int startNode, int endNode, const board::Board& board) const;

  // --- effect arithmetic (no piece bonus, no doubling) --------------------
  static void ApplyCenterEffect(const board::Board& board, int center, std::int64_t& victim,
                                std::int64_t& mover);
  // Sorts `centers` by operation code, highest first (stable), then applies each.
  static void ApplyCentersEffect(const board::Board& board, board::CenterList& centers, std::int64_t& victim,
                                 std::int64_t& mover);
  static Stacks ApplyMoveEffects(const board::Board& board, std::int64_t victim, std::int64_t mover,
                                 const board::CenterList& centers);
  static Stacks ApplyMoveEffectsV2(const board::Board& board, std::int64_t victim, std::int64_t mover,
                                   const board::CenterList& centers, std::int64_t avgMoveValue);
  static float CalculateSingleOperationImpact(board::OperationType type, float value,
                                              std::int64_t playerScore);

  // --- evaluation --------------------------------------------------------
  MoveEvaluation EvaluateMoveWithPlayerResponse(const Move& botMove, std::span<const Move> allMoves,
                                                const board::Board& board, std::int64_t playerScore,
                                                std::int64_t aiScore);
  MoveEvaluation EvaluateMoveV2(const Move& botMove, std::span<const Move> allMoves,
                                const board::Board& board, std::int64_t playerScore, std::int64_t aiScore,
                                std::int64_t avgMoveValue, int chessLeft, int difficultyLevel);
  // Both draw their noise from the generator.
  float CalculateQualityWithPlayerResponse(std::int64_t botGain, std::int64_t playerLoss,
                                           std::int64_t playerMaxGain, bool playerCanCatchUp,
                                           std::int64_t currentDiff, std::int64_t diffAfterBot,
                                           std::int64_t finalDiff);
  float CalculateQualityV2(std::int64_t botGain, std::int64_t playerLoss, std::int64_t playerMaxGain,
                           bool playerCanCatchUp, std::int64_t currentDiff, std::int64_t diffAfterBot,
                           std::int64_t finalDiff, int setupValue, std::int64_t blockingValue, int chessLeft,
                           int difficultyLevel);
  std::int64_t EstimateAverageMoveValue(std::span<const Move> allMoves, const board::Board& board,
                                        std::int64_t aiScore);
  std::int64_t ComputePlayerBestGain(const Move& skipMove, std::span<const Move> allMoves,
                                     const board::Board& board, std::int64_t playerScore,
                                     std::int64_t aiScore, std::int64_t avgMoveValue) const;

  // --- choices (none for an empty list) ------------------------------------
  std::optional<Move> ChooseBestMove(std::span<const Move> allMoves, const board::Board& board,
                                     std::int64_t playerScore, std::int64_t aiScore, int difficultyLevel);
  std::optional<Move> ChooseBestMoveV2(std::span<const Move> allMoves, const board::Board& board,
                                       std::int64_t playerScore, std::int64_t aiScore, int difficultyLevel);
  // Every move evaluated with the human as mover, best first (ties in list order).
  std::vector<MoveEvaluation> ChooseBestMoveForPlayer(std::span<const Move> allMoves,
                                                      const board::Board& board, std::int64_t botScore,
                                                      std::int64_t playerScore);
  // `sorted` best first; `scoreDifference` is the mover's stack minus the victim's.
  // Filters `sorted` in place.
  std::optional<Move> SelectMoveByDifficulty(std::span<MoveEvaluation> sorted, int difficultyLevel,
                                             std::int64_t scoreDifference);
  std::optional<Move> ChooseHumanLikeMove(std::span<const Move> allMoves, const board::Board& board,
                                          std::int64_t playerScore, std::int64_t aiScore, float temperature);
  // Drops every entry after the first whose quality is more than `maxDrop`
  // below the first's; returns how many stay at the front.
  static std::size_t FilterMinimumFloor(std::span<MoveEvaluation> sorted, float maxDrop);
  // A temperature of 0 or below (or not a number) picks the best.
  std::optional<Move> HumanLikeSelect(std::span<const MoveEvaluation> sorted, float temperature);
  // The selectors below sort `moves` in place.
  std::optional<Move> ChooseWeakMove(std::span<Move> moves, float worstFraction);
  std::optional<Move> ChooseLegacyMove(std::span<Move> moves, int scoreDifferenceThreshold);
  std::optional<Move> ChooseLegacyMoveForPlayer(std::span<Move> moves, int percentage);
  static std::optional<Move> ChooseLegacyMoveForPlayerOnHintTutorial(std::span<Move> moves);

 private:
  // The completable centers of every candidate, computed once per choice: a
  // reply's centers are its own list minus the line's, so the quadratic
  // search only visits the few lines that complete anything.
  struct Replies {
    std::array<board::CenterList, kMaxMoves> centers;
    std::array<board::CenterSet, kMaxMoves> sets;
    std::array<std::uint8_t, kMaxMoves> productive;
    int productiveCount = 0;
    int size = 0;
  };
  // The victim's best immediate gain on the board as it stands, and the runner-up
  // for when the best is the line under evaluation itself.
  struct BestGains {
    std::int64_t first = 0;
    std::int64_t second = 0;
    int firstIndex = -1;
    std::int64_t Without(int index) const { return index == firstIndex ? second : first; }
  };

  void PrepareReplies(std::span<const Move> allMoves, const board::Board& board);
  BestGains PrepareBestGains(const board::Board& board, std::int64_t playerScore, std::int64_t aiScore,
                             std::int64_t avgMoveValue) const;
  std::int64_t AverageOfPrepared(const board::Board& board, std::int64_t aiScore) const;

  // A line under evaluation: its place in the candidate list (-1 when it is
  // not one of its records) and the centers it would complete.
  struct Candidate {
    int index;
    const Move& move;
    board::CenterList centers;
  };
  // The second evaluation's extra inputs.
  struct SecondForm {
    std::int64_t avg;
    BestGains best;
    int chessLeft;
    int difficultyLevel;
  };
  Candidate PreparedCandidate(int index, std::span<const Move> allMoves) const;
  // The victim's strongest reply once the line has taken `taken`: the largest
  // victim gain plus mover loss, never below 0.
  std::int64_t BestReply(int index, board::CenterSet taken, const board::Board& board,
                         std::int64_t victimAfter, std::int64_t moverAfter, const std::int64_t* avgMoveValue);
  MoveEvaluation Evaluate(const Candidate& candidate, const board::Board& board, std::int64_t playerScore,
                          std::int64_t aiScore, const SecondForm* second);
  std::span<MoveEvaluation> SortedEvaluations(int count);
  std::optional<int> LineOf(const board::Board& board, int startNode, int endNode) const;
  void Log(const char* prefix, long long value) const;

  RandomSource* random_;
  RulesLog log_;
  board::LineSet announced_;
  bool isPrecomputed_ = false;
  board::CenterSet tempBotOccupiedCenters_;
  Replies replies_;
  std::array<MoveEvaluation, kMaxMoves> moveEvaluationsBuffer_{};
};

}  // namespace match::rules

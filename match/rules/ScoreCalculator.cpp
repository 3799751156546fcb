/*
 * Ranks candidate lines by playing each one on the given stacks, then the victim's best single
 * reply, and folding gains, losses and leads into one noisy quality number. The evaluating choices
 * first fill the shared replies_ through PrepareReplies, evaluate each prepared candidate and sort
 * by quality; a difficulty or temperature rule then draws from the front of that order. The weak
 * and legacy choices skip all this and go by AfterMoveDifference alone. Evaluation overwrites
 * replies_, the evaluation buffer and tempBotOccupiedCenters_, so one object can run only one
 * evaluation at a time.
 */
#include "match/rules/ScoreCalculator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "board/rules/CenterState.h"
#include "match/rules/CenterClaim.h"
#include "match/rules/InsertionSort.h"
#include "match/rules/MoneyMath.h"

namespace match::rules {

namespace {

using board::Board;
using board::CenterList;
using board::OperationType;

// How a list of centers is applied: the listing's and first evaluation's rules,
// or the second evaluation's (extra moves and pieces are worth an average line).
enum class EffectRules { Listing, Second };

// Both stacks are copies that ClaimCenter changes in place, so each center acts on what the
// previous ones left and the list order matters: on a stack of 10, adding 5 and then doubling
// gives 30, the reverse 25. `avgMoveValue` is read only under the Second rules.
template <EffectRules rules>
ScoreCalculator::Stacks ApplyEach(const Board& board, std::int64_t victim, std::int64_t mover,
                                  const CenterList& centers, std::int64_t avgMoveValue) {
  // The look-ahead's own rules: a Multiply counts only with a factor above 0,
  // the listing's Steal only when it takes 1 or more.
  constexpr ClaimRules kLookAhead{.positiveFactorsOnly = true,
                                  .wholeStealsOnly = rules == EffectRules::Listing};
  for (int c : centers) {
    // A center completed or taken since the list was made no longer counts.
    if (board.State(c) != board::CenterState::Empty || !board.AlmostReady(c)) continue;
    const OperationOutcome outcome =
        ClaimCenter({mover, victim}, board.Operation(c), board.Value(c), kLookAhead);
    // The second form values an extra move or piece as an average line.
    if (rules == EffectRules::Second && (outcome.grantsMove || outcome.grantsPieces))
      mover = SaturatingAdd(mover, avgMoveValue);
  }
  return {victim, mover};
}

// The quality before its penalties and noise. `leadBranch`: a comfortable lead
// without a threat of being caught plays for safety.
float BaseQuality(std::int64_t gain, std::int64_t loss, std::int64_t maxGain, bool canCatchUp,
                  std::int64_t currentDiff, std::int64_t diffAfterBot, bool leadBranch) {
  const float g = static_cast<float>(gain), l = static_cast<float>(loss), m = static_cast<float>(maxGain);
  // The differences are the mover's stack minus the victim's, so this means trailing by more than
  // 50.
  const bool farBehind = currentDiff < -50;
  // A level score is treated like being behind. Far behind, own gain and the victim's loss count
  // double and the feared reply only half, which favors risk. Example: at -20 a line gaining 30
  // with a best reply of 10 gets 15 x 30 - 10 = 440, then 2000 for taking the lead and 5 x 30 for
  // the improvement, 2590 in all.
  if (currentDiff <= 0) {
    const float k = farBehind ? 2.0f : 1.0f;
    float q = 15.0f * k * g + 8.0f * k * l - (farBehind ? 0.5f : 1.0f) * m;
    if (diffAfterBot >= 1) q += farBehind ? 3000.0f : 2000.0f;
    if (diffAfterBot > currentDiff)
      q += (farBehind ? 8.0f : 5.0f) * static_cast<float>(SaturatingSub(diffAfterBot, currentDiff));
    return q;
  }
  // With a lead of 51 or more that the reply cannot erase, gain counts against a line: no gain
  // scores 1500, a gain of 100 only 900. Half the victim's loss is added either way.
  if (leadBranch && currentDiff >= 51 && !canCatchUp) return (gain == 0 ? 1500.0f : 1000.0f - g) + l / 2.0f;
  // When the reply could level the score, it weighs twice as much and so do not-quite-equal lines
  // shift toward the ones that leave less behind.
  return canCatchUp ? 8.0f * g + 5.0f * l - 2.0f * m : 6.0f * g + 4.0f * l - m;
}

float Penalties(std::int64_t gain, std::int64_t loss, std::int64_t maxGain, std::int64_t currentDiff,
                bool idlePenalty) {
  // The result is zero or negative and is added to the base quality.
  float penalty = 0.0f;
  // An idle line neither gains nor hurts; it costs twice as much while behind.
  if (idlePenalty && loss <= 0 && gain <= 0) penalty -= currentDiff < 0 ? 400.0f : 200.0f;
  const std::int64_t swing = SaturatingAdd(gain, loss);
  // At a level score or behind, each unit by which the reply outweighs the line's own swing costs
  // 3: a swing of 20 against a reply of 50 loses 90.
  if (currentDiff <= 0 && maxGain > swing)
    penalty -= 3.0f * static_cast<float>(SaturatingSub(maxGain, swing));
  return penalty;
}

int OperationCode(const Board& board, int center) { return static_cast<int>(board.Operation(center)); }

// The index of `move` in `moves` when it is one of its records, else -1.
int IndexOf(const Move& move, std::span<const Move> moves) {
  // Addresses are compared, not values. A copy of a listed move gives -1, and BestReply then
  // cannot skip that line by its index.
  for (std::size_t i = 0; i < moves.size(); ++i)
    if (&moves[i] == &move) return static_cast<int>(i);
  return -1;
}

// The comparisons are strict, so the stable sorts leave equal entries in listing order.
bool ByQualityDesc(const MoveEvaluation& a, const MoveEvaluation& b) { return a.Quality > b.Quality; }
bool ByDifferenceAsc(const Move& a, const Move& b) { return a.AfterMoveDifference < b.AfterMoveDifference; }
bool ByDifferenceDesc(const Move& a, const Move& b) { return a.AfterMoveDifference > b.AfterMoveDifference; }

// Moves the entries that pass to the front, in their order; returns how many passed.
template <class T, class Keep>
std::size_t KeepIf(std::span<T> items, Keep keep) {
  // `kept` never passes i, so an entry is overwritten only after it was read. Entries beyond the
  // returned count are leftovers and must not be used.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (keep(items[i])) items[kept++] = items[i];
  return kept;
}

// ceil(count x fraction) in single precision, at least 1 and at most count.
int FractionBound(std::size_t count, float fraction) {
  // Seven entries at 0.4 give 2.8, so 3. The count must be at least 1, since clamp needs its lower
  // bound not to exceed the upper; the callers return early on an empty list.
  const int bound = static_cast<int>(std::ceil(static_cast<float>(count) * fraction));
  return std::clamp(bound, 1, static_cast<int>(count));
}

}  // namespace

// The random source is borrowed through a pointer and must outlive this object.
ScoreCalculator::ScoreCalculator(RandomSource& random, RulesLog log)
    : random_(&random), log_(std::move(log)) {}

// --- the board's lines -------------------------------------------------------

void ScoreCalculator::PrecomputeLineCenters(std::span<const Move> allMoves, const Board& board) {
  // A repeated call changes nothing until ClearPrecomputedData runs, so a new set of lines needs
  // the clear first. Only line numbers are remembered; which centers a line completes is asked of
  // the board at each query.
  if (isPrecomputed_) return;
  announced_ = {};
  for (const Move& move : allMoves)
    if (const auto line = LineOf(board, move.StartNode, move.EndNode)) announced_.Insert(*line);
  isPrecomputed_ = true;
}

// After this no line counts as announced: FillPotentialCentersAlongLine adds nothing and
// CountSetupCenters returns 0, so the second evaluation runs without any setup value until lines
// are announced again.
void ScoreCalculator::ClearPrecomputedData() {
  announced_ = {};
  isPrecomputed_ = false;
}

ScoreCalculator::LineKey ScoreCalculator::GetLineKey(const board::Lattice& lattice, int startNode,
                                                     int endNode) {
  const auto hash = [&](int node) {
    // A node outside the lattice hashes to 0 instead of being looked up.
    return node >= 0 && node < lattice.NodeCount() ? lattice.NodeCoord(node).Hash() : 0;
  };
  const std::int32_t a = hash(startNode), b = hash(endNode);
  // Ordering the two hashes makes the key the same in both directions of the line.
  return {std::min(a, b), std::max(a, b)};
}

std::optional<int> ScoreCalculator::LineOf(const Board& board, int startNode, int endNode) const {
  return board.GetLattice().FindLine(startNode, endNode);
}

// --- completable centers -------------------------------------------------------

CenterList ScoreCalculator::FindPotentialCentersAlongLine(int startNode, int endNode,
                                                          const Board& board) const {
  const auto line = LineOf(board, startNode, endNode);
  // Leaves out the centers in tempBotOccupiedCenters_, which BestReply fills while it runs and
  // empties before it returns. A pair of nodes that forms no line gives an empty list.
  return line ? board.CompletableBy(*line, tempBotOccupiedCenters_) : CenterList{};
}

CenterList ScoreCalculator::FindPotentialCentersAlongLineSim(int startNode, int endNode,
                                                             const Board& board) const {
  const auto line = LineOf(board, startNode, endNode);
  // Unlike the method above, this one ignores tempBotOccupiedCenters_ and sees the board as it
  // stands.
  return line ? board.CompletableBy(*line) : CenterList{};
}

void ScoreCalculator::FillPotentialCentersAlongLine(int startNode, int endNode, const Board& board,
                                                    CenterList& result, bool excludeTempOccupied) const {
  const auto line = LineOf(board, startNode, endNode);
  // Results are appended and `result` is not cleared, so a caller can collect several lines. A
  // line that PrecomputeLineCenters did not announce adds nothing.
  if (!line || !announced_.Contains(*line)) return;
  const board::CenterSet excluded = excludeTempOccupied ? tempBotOccupiedCenters_ : board::CenterSet{};
  for (int c : board.CompletableBy(*line, excluded)) result.PushBack(c);
}

int ScoreCalculator::CountSetupCenters(int startNode, int endNode, const Board& board) const {
  const auto line = LineOf(board, startNode, endNode);
  if (!line || !announced_.Contains(*line)) return 0;
  const board::Lattice::Line& l = board.GetLattice().LineAt(*line);
  int count = 0;
  for (int t = 0; t < l.touchCount; ++t) {
    const board::Lattice::Touch touch = l.touches[t];
    const std::uint8_t sides = board.SidesReady(touch.center);
    // Counts an empty center with exactly one side ready when this line supplies a different side,
    // which moves the center forward without completing it. With sides 001 a line of side bit 010
    // counts 1, while side bit 001 counts 0.
    count += board.State(touch.center) == board::CenterState::Empty && std::popcount(sides) == 1 &&
             (sides & touch.sideBit) == 0;
  }
  return count;
}

// --- effect arithmetic -----------------------------------------------------------

void ScoreCalculator::ApplyCenterEffect(const Board& board, int center, std::int64_t& victim,
                                        std::int64_t& mover) {
  // ClaimCenter takes the mover first although the parameters here name the victim first;
  // exchanging them would credit the wrong seat. The look-ahead limits of ApplyEach are not used,
  // nor is the center's state checked.
  ClaimCenter({mover, victim}, board.Operation(center), board.Value(center));
}

void ScoreCalculator::ApplyCentersEffect(const Board& board, CenterList& centers, std::int64_t& victim,
                                         std::int64_t& mover) {
  // Sorts the caller's own list, highest operation code first, with equal codes in their former
  // order. The order has to be fixed before the loop because each effect works on the stacks left
  // by the one before.
  InsertionSort(std::span<std::uint8_t>(centers.begin(), centers.end()),
                [&](int a, int b) { return OperationCode(board, a) > OperationCode(board, b); });
  for (int c : centers) ApplyCenterEffect(board, c, victim, mover);
}

ScoreCalculator::Stacks ScoreCalculator::ApplyMoveEffects(const Board& board, std::int64_t victim,
                                                          std::int64_t mover, const CenterList& centers) {
  // The 0 is only a placeholder, as the Listing rules do not read it.
  return ApplyEach<EffectRules::Listing>(board, victim, mover, centers, 0);
}

ScoreCalculator::Stacks ScoreCalculator::ApplyMoveEffectsV2(const Board& board, std::int64_t victim,
                                                            std::int64_t mover, const CenterList& centers,
                                                            std::int64_t avgMoveValue) {
  return ApplyEach<EffectRules::Second>(board, victim, mover, centers, avgMoveValue);
}

float ScoreCalculator::CalculateSingleOperationImpact(OperationType type, float value,
                                                      std::int64_t playerScore) {
  // Only the growth counts: a factor of 3 on a stack of 100 gives 200. An Add is cut to a whole
  // number, and other operations have no impact here.
  if (type == OperationType::Multiply)
    return static_cast<float>(SaturatingSub(MultiplyStack(playerScore, value), playerScore));
  if (type == OperationType::Add) return static_cast<float>(ToInt32(value));
  return 0.0f;
}

// --- quality -------------------------------------------------------------------

float ScoreCalculator::CalculateQualityWithPlayerResponse(std::int64_t botGain, std::int64_t playerLoss,
                                                          std::int64_t playerMaxGain, bool playerCanCatchUp,
                                                          std::int64_t currentDiff, std::int64_t diffAfterBot,
                                                          std::int64_t /*finalDiff*/) {
  // The first form always allows the play-safe lead branch and always charges for idle lines; the
  // second form makes both conditional.
  float quality =
      BaseQuality(botGain, playerLoss, playerMaxGain, playerCanCatchUp, currentDiff, diffAfterBot, true);
  quality += Penalties(botGain, playerLoss, playerMaxGain, currentDiff, true);
  const float noise = currentDiff < -50 ? 1.0f : 3.0f;
  // The noise can reorder lines of nearly equal quality. Each evaluation makes exactly one draw,
  // so with a seeded source the number and order of evaluations must stay the same for a game to
  // replay.
  return quality + random_->Range(-noise, noise);
}

float ScoreCalculator::CalculateQualityV2(std::int64_t botGain, std::int64_t playerLoss,
                                          std::int64_t playerMaxGain, bool playerCanCatchUp,
                                          std::int64_t currentDiff, std::int64_t diffAfterBot,
                                          std::int64_t /*finalDiff*/, int setupValue,
                                          std::int64_t blockingValue, int chessLeft, int difficultyLevel) {
  // Above difficulty 3 the play-safe branch is off, so the bot keeps valuing gain even with a
  // comfortable lead.
  float quality = BaseQuality(botGain, playerLoss, playerMaxGain, playerCanCatchUp, currentDiff, diffAfterBot,
                              difficultyLevel <= 3);
  // Blocking a swing of 50 or more excuses a line that otherwise does nothing.
  quality += Penalties(botGain, playerLoss, playerMaxGain, currentDiff, blockingValue < 50);
  // The factor grows with `chessLeft` and is full from 15 up. One setup center is thus worth 80 at
  // 15 or more, 44 at 6 and 20 at 0.
  const float lateness = std::clamp(static_cast<float>(chessLeft) / 15.0f, 0.0f, 1.0f);
  quality += static_cast<float>(setupValue) * (20.0f + 60.0f * lateness);
  quality += 0.3f * static_cast<float>(blockingValue);
  // Less noise near the end, where few choices are left to correct a poor one.
  const float noise = chessLeft < 4 ? 0.5f : chessLeft < 7 ? 1.5f : 3.0f;
  return quality + random_->Range(-noise, noise);
}

// --- evaluation ------------------------------------------------------------------

void ScoreCalculator::PrepareReplies(std::span<const Move> allMoves, const Board& board) {
  Replies& r = replies_;
  // Entry i here describes allMoves[i], and the later index lookups depend on that. Moves beyond
  // kMaxMoves are left out, so the choices built on this never consider them.
  r.size = static_cast<int>(std::min<std::size_t>(allMoves.size(), kMaxMoves));
  r.productiveCount = 0;
  for (int i = 0; i < r.size; ++i) {
    const Move& move = allMoves[static_cast<std::size_t>(i)];
    const auto line = LineOf(board, move.StartNode, move.EndNode);
    CenterList& centers = r.centers[static_cast<std::size_t>(i)];
    // Every slot is assigned, even with an empty list, so nothing from an earlier call survives.
    centers = line ? board.CompletableBy(*line) : CenterList{};
    board::CenterSet set;
    for (int c : centers) set.Insert(c);
    r.sets[static_cast<std::size_t>(i)] = set;
    // Only lines that complete a center are worth trying as replies; without one the stacks do not
    // change and the swing is 0, which is where BestReply starts anyway.
    if (!centers.Empty())
      r.productive[static_cast<std::size_t>(r.productiveCount++)] = static_cast<std::uint8_t>(i);
  }
}

// Finds the largest swing the victim can reach with one line after the mover took the centers in
// `taken`. It reads replies_, so PrepareReplies must have run for the same moves and board. A null
// `avgMoveValue` selects the first form's rules. The result is never below 0, since the victim may
// have no useful reply.
std::int64_t ScoreCalculator::BestReply(int index, board::CenterSet taken, const Board& board,
                                        std::int64_t victimAfter, std::int64_t moverAfter,
                                        const std::int64_t* avgMoveValue) {
  const Replies& r = replies_;
  tempBotOccupiedCenters_ = taken;
  std::int64_t best = 0;  // the first best reply stays on ties
  for (int k = 0; k < r.productiveCount; ++k) {
    const int j = r.productive[static_cast<std::size_t>(k)];
    // The mover has just drawn this line, so it is no longer open to the victim.
    if (j == index) continue;
    const CenterList& own = r.centers[static_cast<std::size_t>(j)];
    CenterList reply;
    const CenterList* centers = &own;
    // The list is copied only when it shares a center with the mover's line. A reply left with no
    // center is dropped, while one that keeps some is judged by those alone.
    if (!(r.sets[static_cast<std::size_t>(j)] & tempBotOccupiedCenters_).Empty()) {
      for (int c : own)
        if (!tempBotOccupiedCenters_.Contains(c)) reply.PushBack(c);
      if (reply.Empty()) continue;
      centers = &reply;
    }
    // The victim replies: it is the mover now.
    const Stacks after = avgMoveValue
                             ? ApplyMoveEffectsV2(board, moverAfter, victimAfter, *centers, *avgMoveValue)
                             : ApplyMoveEffects(board, moverAfter, victimAfter, *centers);
    // The swing is what the victim wins plus what the mover loses, measured from the stacks after
    // the mover's line: a reply that shifts 25 from one to the other counts 50.
    const std::int64_t gain = SaturatingSub(after.mover, victimAfter);
    const std::int64_t loss = SaturatingSub(moverAfter, after.victim);
    best = std::max(best, SaturatingAdd(gain, loss));
  }
  // Must be emptied, or a later FindPotentialCentersAlongLine would still hide these centers.
  tempBotOccupiedCenters_ = {};
  return best;
}

MoveEvaluation ScoreCalculator::Evaluate(const Candidate& candidate, const Board& board,
                                         std::int64_t playerScore, std::int64_t aiScore,
                                         const SecondForm* second) {
  // The names fit a bot turn: `aiScore` is the mover's stack and `playerScore` the victim's. A
  // null `second` selects the first form for both the line and the reply.
  const Stacks after = second
                           ? ApplyMoveEffectsV2(board, playerScore, aiScore, candidate.centers, second->avg)
                           : ApplyMoveEffects(board, playerScore, aiScore, candidate.centers);
  board::CenterSet taken;
  for (int c : candidate.centers) taken.Insert(c);
  // The reply starts from the stacks the line leaves, with the line's own centers already gone.
  const std::int64_t reply =
      BestReply(candidate.index, taken, board, after.victim, after.mover, second ? &second->avg : nullptr);

  MoveEvaluation e;
  e.Move = candidate.move;
  e.BotGain = SaturatingSub(after.mover, aiScore);
  e.PlayerLoss = SaturatingSub(playerScore, after.victim);
  e.PlayerMaxPossibleGain = reply;
  const std::int64_t currentDiff = SaturatingSub(aiScore, playerScore);
  const std::int64_t diffAfterBot = SaturatingSub(after.mover, after.victim);
  const std::int64_t finalDiff = SaturatingSub(diffAfterBot, reply);
  // Level counts as caught. With 100 against 90, a line adding 20 leads by 30; a reply swing of 30
  // brings that to 0, so the flag is set.
  e.PlayerCanCatchUp = finalDiff <= 0;
  if (!second) {
    e.Quality = CalculateQualityWithPlayerResponse(e.BotGain, e.PlayerLoss, e.PlayerMaxPossibleGain,
                                                   e.PlayerCanCatchUp, currentDiff, diffAfterBot, finalDiff);
    return e;
  }
  const int setupValue = CountSetupCenters(candidate.move.StartNode, candidate.move.EndNode, board);
  // Measures how much the victim's best swing shrinks because of this line: 80 among the other
  // lines before it and 30 after it give 50. A line that opens a better reply gets 0, not a
  // negative value.
  const std::int64_t blockingValue =
      std::max<std::int64_t>(0, SaturatingSub(second->best.Without(candidate.index), reply));
  e.Quality = CalculateQualityV2(e.BotGain, e.PlayerLoss, e.PlayerMaxPossibleGain, e.PlayerCanCatchUp,
                                 currentDiff, diffAfterBot, finalDiff, setupValue, blockingValue,
                                 second->chessLeft, second->difficultyLevel);
  return e;
}

ScoreCalculator::Candidate ScoreCalculator::PreparedCandidate(int index,
                                                              std::span<const Move> allMoves) const {
  // Valid only after PrepareReplies with the same moves and for an index below replies_.size. It
  // reuses the stored centers instead of asking the board again.
  return {index, allMoves[static_cast<std::size_t>(index)],
          replies_.centers[static_cast<std::size_t>(index)]};
}

MoveEvaluation ScoreCalculator::EvaluateMoveWithPlayerResponse(const Move& botMove,
                                                               std::span<const Move> allMoves,
                                                               const Board& board, std::int64_t playerScore,
                                                               std::int64_t aiScore) {
  // Rebuilds replies_ on every call, which is why the choosing methods prepare once and then
  // evaluate in a loop rather than calling this for each move.
  PrepareReplies(allMoves, board);
  // `botMove` should be an element of `allMoves` itself, because IndexOf recognizes it by address.
  const Candidate candidate{IndexOf(botMove, allMoves), botMove,
                            FindPotentialCentersAlongLine(botMove.StartNode, botMove.EndNode, board)};
  return Evaluate(candidate, board, playerScore, aiScore, nullptr);
}

MoveEvaluation ScoreCalculator::EvaluateMoveV2(const Move& botMove, std::span<const Move> allMoves,
                                               const Board& board, std::int64_t playerScore,
                                               std::int64_t aiScore, std::int64_t avgMoveValue, int chessLeft,
                                               int difficultyLevel) {
  PrepareReplies(allMoves, board);
  // PrepareBestGains reads replies_, so it must follow PrepareReplies.
  const SecondForm second{avgMoveValue, PrepareBestGains(board, playerScore, aiScore, avgMoveValue),
                          chessLeft, difficultyLevel};
  const Candidate candidate{IndexOf(botMove, allMoves), botMove,
                            FindPotentialCentersAlongLine(botMove.StartNode, botMove.EndNode, board)};
  return Evaluate(candidate, board, playerScore, aiScore, &second);
}

std::int64_t ScoreCalculator::AverageOfPrepared(const Board& board, std::int64_t aiScore) const {
  std::int64_t sum = 0;
  std::int64_t count = 0;
  for (int i = 0; i < replies_.size; ++i) {
    for (int c : replies_.centers[static_cast<std::size_t>(i)]) {
      const float value = board.Value(c);
      if (board.Operation(c) == OperationType::Add) {
        sum = SaturatingAdd(sum, ToInt64(value));
      } else if (board.Operation(c) == OperationType::Multiply && value > 1.0f) {
        // A Multiply is worth the growth it brings to the mover's stack. Factors of 1 or less are
        // skipped and do not lower the average.
        sum = SaturatingAdd(sum, ToInt64((value - 1.0f) * static_cast<float>(aiScore)));
      } else {
        continue;
      }
      ++count;
    }
  }
  // An Add of 20 and a doubling of a stack of 100 average (20 + 100) / 2 = 60. The floor of 50
  // also covers a board with nothing to count and keeps the division away from zero.
  return count == 0 ? 50 : std::max<std::int64_t>(50, sum / count);
}

std::int64_t ScoreCalculator::EstimateAverageMoveValue(std::span<const Move> allMoves, const Board& board,
                                                       std::int64_t aiScore) {
  // Overwrites replies_ for these moves as a side effect.
  PrepareReplies(allMoves, board);
  return AverageOfPrepared(board, aiScore);
}

ScoreCalculator::BestGains ScoreCalculator::PrepareBestGains(const Board& board, std::int64_t playerScore,
                                                             std::int64_t aiScore,
                                                             std::int64_t avgMoveValue) const {
  BestGains best;
  for (int k = 0; k < replies_.productiveCount; ++k) {
    const int j = replies_.productive[static_cast<std::size_t>(k)];
    // The seats are exchanged: the opponent moves and `aiScore` is the victim's stack. These are
    // the stacks before any candidate line is applied.
    const Stacks after = ApplyMoveEffectsV2(board, aiScore, playerScore,
                                            replies_.centers[static_cast<std::size_t>(j)], avgMoveValue);
    const std::int64_t swing =
        SaturatingAdd(SaturatingSub(after.mover, playerScore), SaturatingSub(aiScore, after.victim));
    // Keeping the two largest swings lets the best one without a given line be found with no
    // second search. A tie goes to `second`: swings of 30, 50 and 50 leave 50 in both, with
    // firstIndex on the earlier line.
    if (swing > best.first) {
      best.second = best.first;
      best.first = swing;
      best.firstIndex = j;
    } else if (swing > best.second) {
      best.second = swing;
    }
  }
  return best;
}

std::int64_t ScoreCalculator::ComputePlayerBestGain(const Move& skipMove, std::span<const Move> allMoves,
                                                    const Board& board, std::int64_t playerScore,
                                                    std::int64_t aiScore, std::int64_t avgMoveValue) const {
  // Searches the list directly without touching replies_, so it needs no preparation and has no
  // kMaxMoves limit. `skipMove` is recognized by address, so a copy of a listed move would not be
  // skipped.
  std::int64_t best = 0;
  for (const Move& move : allMoves) {
    if (&move == &skipMove) continue;
    const Stacks after = ApplyMoveEffectsV2(
        board, aiScore, playerScore, FindPotentialCentersAlongLineSim(move.StartNode, move.EndNode, board),
        avgMoveValue);
    best = std::max(
        best, SaturatingAdd(SaturatingSub(after.mover, playerScore), SaturatingSub(aiScore, after.victim)));
  }
  return best;
}

// --- choices ---------------------------------------------------------------------

std::span<MoveEvaluation> ScoreCalculator::SortedEvaluations(int count) {
  // The span views the member buffer, so it holds only until the next evaluation overwrites it.
  // The first `count` entries must have been filled before.
  const std::span<MoveEvaluation> evaluations(moveEvaluationsBuffer_.data(), static_cast<std::size_t>(count));
  InsertionSort(evaluations, ByQualityDesc);
  return evaluations;
}

std::optional<Move> ScoreCalculator::ChooseBestMove(std::span<const Move> allMoves, const Board& board,
                                                    std::int64_t playerScore, std::int64_t aiScore,
                                                    int difficultyLevel) {
  if (allMoves.empty()) return std::nullopt;
  PrepareReplies(allMoves, board);
  for (int i = 0; i < replies_.size; ++i)
    moveEvaluationsBuffer_[static_cast<std::size_t>(i)] =
        Evaluate(PreparedCandidate(i, allMoves), board, playerScore, aiScore, nullptr);
  // All candidates must be evaluated and sorted first, because the selection draws from the front
  // of the order. It also receives the bot's lead, which can sharpen the difficulty.
  return SelectMoveByDifficulty(SortedEvaluations(replies_.size), difficultyLevel,
                                SaturatingSub(aiScore, playerScore));
}

std::optional<Move> ScoreCalculator::ChooseBestMoveV2(std::span<const Move> allMoves, const Board& board,
                                                      std::int64_t playerScore, std::int64_t aiScore,
                                                      int difficultyLevel) {
  if (allMoves.empty()) return std::nullopt;
  PrepareReplies(allMoves, board);
  // The steps build on each other: the average needs replies_, and the best gains need the average
  // to value extra moves and pieces. The number of prepared lines serves as `chessLeft`.
  const std::int64_t avg = AverageOfPrepared(board, aiScore);
  const SecondForm second{avg, PrepareBestGains(board, playerScore, aiScore, avg), replies_.size,
                          difficultyLevel};
  for (int i = 0; i < replies_.size; ++i)
    moveEvaluationsBuffer_[static_cast<std::size_t>(i)] =
        Evaluate(PreparedCandidate(i, allMoves), board, playerScore, aiScore, &second);
  return SelectMoveByDifficulty(SortedEvaluations(replies_.size), difficultyLevel,
                                SaturatingSub(aiScore, playerScore));
}

std::vector<MoveEvaluation> ScoreCalculator::ChooseBestMoveForPlayer(std::span<const Move> allMoves,
                                                                     const Board& board,
                                                                     std::int64_t botScore,
                                                                     std::int64_t playerScore) {
  std::vector<MoveEvaluation> evaluations;
  if (allMoves.empty()) return evaluations;
  PrepareReplies(allMoves, board);
  evaluations.reserve(static_cast<std::size_t>(replies_.size));
  // The seats are exchanged, so in these records BotGain is the player's gain and PlayerLoss the
  // bot's loss. The results go to a vector of their own, which the caller may keep across later
  // evaluations.
  for (int i = 0; i < replies_.size; ++i)
    evaluations.push_back(Evaluate(PreparedCandidate(i, allMoves), board, botScore, playerScore, nullptr));
  std::stable_sort(evaluations.begin(), evaluations.end(), ByQualityDesc);
  return evaluations;
}

std::optional<Move> ScoreCalculator::SelectMoveByDifficulty(std::span<MoveEvaluation> sorted,
                                                            int difficultyLevel,
                                                            std::int64_t scoreDifference) {
  if (sorted.empty()) return std::nullopt;
  // Trailing by more than 100 adds two levels up to 4, so 0 becomes 2 and 3 becomes 4. A smaller
  // deficit adds one level, but only to levels up to 2.
  int level = difficultyLevel;
  const bool behind = scoreDifference < 0;
  // Falling behind sharpens the bot.
  if (scoreDifference < -100)
    level = std::min(level + 2, 4);
  else if (behind && level <= 2)
    ++level;

  std::size_t count = sorted.size();
  if (behind && count > 3) {
    const auto acceptable = [](const MoveEvaluation& e) { return e.Quality > -50.0f; };
    // Drops lines of quality -50 or worse, but only if at least one better line exists; otherwise
    // the count would fall to 0 and the draw below would have nothing to pick.
    if (std::any_of(sorted.begin(), sorted.end(), acceptable)) count = KeepIf(sorted, acceptable);
  }

  int index = 0;
  // Each drawing case picks from the best part of the list, and a higher level narrows that part.
  // With seven lines and no deficit, level 1 draws from the best 6, level 2 from 5 and level 3
  // from 3; behind, these become 5, 3 and 2. Range excludes its upper end, so the index stays
  // inside the list.
  switch (level) {
    case 0: {
      const std::size_t bound = behind && count >= 3 ? (count + 1) / 2 : count;
      index = random_->Range(0, static_cast<int>(bound));
      break;
    }
    case 1:
      index = random_->Range(0, FractionBound(count, behind ? 0.7f : 0.8f));
      break;
    case 2:
      index = random_->Range(0, FractionBound(count, behind ? 0.4f : 0.6f));
      break;
    case 3: {
      const int bound = FractionBound(count, behind ? 0.2f : 0.4f);
      Log("range : ", bound);
      index = random_->Range(0, bound);
      Log("random : ", index);
      break;
    }
    // Level 4 and above make no draw and take the best line.
    default:
      break;
  }
  return sorted[static_cast<std::size_t>(index)].Move;
}

std::optional<Move> ScoreCalculator::ChooseHumanLikeMove(std::span<const Move> allMoves, const Board& board,
                                                         std::int64_t playerScore, std::int64_t aiScore,
                                                         float temperature) {
  if (allMoves.empty()) return std::nullopt;
  PrepareReplies(allMoves, board);
  const std::int64_t avg = AverageOfPrepared(board, aiScore);
  // The human-like choice always weighs the lead as the strongest bot does.
  const SecondForm second{avg, PrepareBestGains(board, playerScore, aiScore, avg), replies_.size, 4};
  for (int i = 0; i < replies_.size; ++i)
    moveEvaluationsBuffer_[static_cast<std::size_t>(i)] =
        Evaluate(PreparedCandidate(i, allMoves), board, playerScore, aiScore, &second);
  const std::span<MoveEvaluation> sorted = SortedEvaluations(replies_.size);
  // The floor comes first so that a high temperature cannot pick a line more than 500 below the
  // best.
  return HumanLikeSelect(sorted.first(FilterMinimumFloor(sorted, 500.0f)), temperature);
}

std::size_t ScoreCalculator::FilterMinimumFloor(std::span<MoveEvaluation> sorted, float maxDrop) {
  if (sorted.size() < 2) return sorted.size();
  const float floor = sorted[0].Quality - maxDrop;
  // The best entry stays outside the filter, so at least one always remains. With a best quality
  // of 900 the others need 400 or more.
  return 1 + KeepIf(sorted.subspan(1), [&](const MoveEvaluation& e) { return !(e.Quality < floor); });
}

std::optional<Move> ScoreCalculator::HumanLikeSelect(std::span<const MoveEvaluation> sorted,
                                                     float temperature) {
  if (sorted.empty()) return std::nullopt;
  // The negated test also catches a NaN temperature, and it keeps the division below away from
  // zero.
  if (sorted.size() == 1 || !(temperature > 0.0f)) return sorted[0].Move;
  const float best = sorted[0].Quality;
  // Weights are relative to the best line, which gets 1, so the exponent is not positive in a
  // sorted list and cannot overflow. At temperature 100, qualities 900 and 800 weigh 1 and about
  // 0.37, so the best is drawn about 73 times in 100.
  const auto weight = [&](const MoveEvaluation& e) { return std::exp((e.Quality - best) / temperature); };
  float total = 0.0f;
  for (const MoveEvaluation& e : sorted) total += weight(e);
  const float r = random_->Range(0.0f, total);
  float running = 0.0f;
  // Walks the same entries in the same order as the total, so the running sum ends at the same
  // value and normally reaches r.
  for (const MoveEvaluation& e : sorted) {
    running += weight(e);
    if (running >= r) return e.Move;
  }
  return sorted[0].Move;
}

std::optional<Move> ScoreCalculator::ChooseWeakMove(std::span<Move> moves, float worstFraction) {
  if (moves.empty()) return std::nullopt;
  // Puts the lines worst for the mover first and reorders the caller's list. Eight moves at a
  // fraction of 0.25 leave a draw between the two worst; a fraction of 0 still leaves the worst
  // one.
  InsertionSort(moves, ByDifferenceDesc);
  return moves[static_cast<std::size_t>(random_->Range(0, FractionBound(moves.size(), worstFraction)))];
}

std::optional<Move> ScoreCalculator::ChooseLegacyMove(std::span<Move> moves, int scoreDifferenceThreshold) {
  if (moves.empty()) return std::nullopt;
  // The ascending order makes the loop below find the largest lead that stays under the threshold:
  // with a threshold of 50 and differences -80, -40 and 10 it returns -40, a lead of 40.
  InsertionSort(moves, ByDifferenceAsc);
  // The bot's lead after the line is minus the difference.
  for (const Move& move : moves)
    if (move.AfterMoveDifference > -static_cast<std::int64_t>(scoreDifferenceThreshold)) return move;
  // Every line would lead by the threshold or more, so one from the weaker half is drawn: indices
  // 2 to 4 of five. A single move gives index 0.
  const int count = static_cast<int>(moves.size());
  return moves[static_cast<std::size_t>(random_->Range(count / 2, count))];
}

std::optional<Move> ScoreCalculator::ChooseLegacyMoveForPlayer(std::span<Move> moves, int percentage) {
  if (moves.empty()) return std::nullopt;
  InsertionSort(moves, ByDifferenceAsc);
  const int count = static_cast<int>(moves.size());
  // In a sorted list equal ends mean that all entries are equal, so no line is better and any may
  // be drawn.
  if (moves.front().AfterMoveDifference == moves.back().AfterMoveDifference) {
    if (log_) log_("random move for player");
    return moves[static_cast<std::size_t>(random_->Range(0, count))];
  }
  const float share = static_cast<float>(percentage) * static_cast<float>(count) / 100.0f;
  // Forty percent of eight moves is 3.2, so the draw is among the best 3. A share below one move
  // gives 0 and takes the best without a draw; a percentage above 100 stops at the whole list.
  const int bound = std::clamp(static_cast<int>(share), 0, count);
  return moves[static_cast<std::size_t>(bound == 0 ? 0 : random_->Range(0, bound))];
}

std::optional<Move> ScoreCalculator::ChooseLegacyMoveForPlayerOnHintTutorial(std::span<Move> moves) {
  if (moves.empty()) return std::nullopt;
  InsertionSort(moves, ByDifferenceAsc);
  // Equal ends mean no line stands out, so there is nothing to hint at. A single candidate also
  // ends here, since front and back are then the same entry.
  if (moves.front().AfterMoveDifference == moves.back().AfterMoveDifference) return std::nullopt;
  return moves.front();
}

void ScoreCalculator::Log(const char* prefix, long long value) const {
  // The text is built only when a listener is set.
  if (log_) log_(prefix + std::to_string(value));
}

}  // namespace match::rules

/*
 * Plays complete games between a scripted human and the bot on plain data. PrepareLevel builds
 * what a level's games share, StartGame copies it into the running state, and PlayMove repeats
 * until a side has no pieces or no line. Within a move the order is fixed: list the lines, choose
 * one, draw it, then claim the completed centers. Stacks, piece counts and the board are members
 * that each move changes, so one instance runs one game at a time.
 */
#include "match/rules/GameSimulator.h"

#include <algorithm>

#include "board/rules/ReadyCenters.h"
#include "board/rules/SetOperations.h"
#include "match/rules/CenterClaim.h"
#include "match/rules/InsertionSort.h"
#include "match/rules/LevelRecord.h"
#include "match/rules/PossibleMoves.h"

namespace match::rules {

namespace {

using board::User;

}  // namespace

// calculator_ is declared before log_ and so is initialised first; log is still intact when it is
// passed there, and only then moved.
GameSimulator::GameSimulator(const BotSettings& botSettings, const SimulatorSettings& settings,
                             RandomSource& random, RulesLog log)
    : botSettings_(botSettings), settings_(settings), calculator_(random, log), log_(std::move(log)) {}

std::int64_t GameSimulator::GetInitialStackMult(int level) { return LevelRecord::InitialStackMult(level); }

int GameSimulator::GetDifficultyLevel(int level) { return std::clamp(level / 5, 0, 4); }

// From level 10 to 14 the index is 3; after that multiples of three get 4, so 15 gives 4 and 16
// gives 3.
int GameSimulator::DifficultyFromGame(int level) {
  if (level <= 2) return 0;
  if (level <= 5) return 1;
  if (level <= 9) return 2;
  if (level <= 14) return 3;
  return level % 3 == 0 ? 4 : 3;
}

GameSimulator::Level GameSimulator::PrepareLevel(const board::LevelRecipes& recipes,
                                                 const BotSettings& botSettings,
                                                 const SimulatorSettings& settings, int level) {
  Level prepared;
  prepared.level = level;
  prepared.initialStack = GetInitialStackMult(level);
  // The board of level L is the recipe of the 0-based level L - 1.
  const board::RecipeRules rules{
      .extraPieceOnOddLevelsOnly = false, .goldStreakRule = false, .hiddenCenters = false};
  board::SetOperations(prepared.board, recipes, {level - 1, 0, false}, rules);

  Bot& bot = prepared.bot;
  bot.difficultyLevel = settings.IsDifficultyFromGame ? DifficultyFromGame(level) : settings.difficultyLevel;
  bot.chessToChangeDifficulty = settings.chessToChangeDifficulty;
  const auto takeRow = [&](const std::vector<DifficultySettings>& rows) {
    const DifficultySettings row = FindSettingsRow(rows, level % 3);
    bot.difficultyLevel = row.DifficultyLevel;
    bot.chessToChangeDifficulty = row.ChessToChangeDifficulty;
  };
  // From level 22 a row replaces both the index and the threshold set above, even when the
  // difficulty comes from the game. Level 23 looks up key 23 % 3 = 2.
  if (level >= 22 && level <= 34) {
    bot.useDefaultDifficultySettings = true;
    takeRow(botSettings.DefaultDifficultySettings);
  } else if (level >= 35) {
    bot.useHighLevelSettings = true;
    takeRow(botSettings.HighLevelSettings);
  }
  return prepared;
}

// The level's remainder decides only when the difficulty comes from the game and no list was used:
// level 20 gives 5, level 19 gives 10, and level 18 gives none, so the bot keeps to its best move.
std::optional<int> GameSimulator::LegacyThreshold(const Level& level, bool isDifficultyFromGame) {
  const Bot& bot = level.bot;
  if (!isDifficultyFromGame || bot.useDefaultDifficultySettings || bot.useHighLevelSettings)
    return bot.chessToChangeDifficulty;
  switch (level.level % 3) {
    case 2:
      return 5;
    case 1:
      return 10;
    default:
      return std::nullopt;
  }
}

GameSimulator::Game GameSimulator::PlayGame(const Level& level) {
  StartGame(level);
  while (PlayMove()) {
  }
  return Result();
}

void GameSimulator::StartGame(const Level& level) {
  StartGame(level, {level.initialStack, level.initialStack});
}

void GameSimulator::StartGame(const Level& level, Game stacks) {
  // Only the address is kept, and MakeBotMove reads the bot's set-up through it, so the Level must
  // outlive the game. The board is copied, which leaves the Level unchanged for the next game.
  level_ = &level;
  board_ = level.board;
  playerScore_ = stacks.playerScore;
  botScore_ = stacks.botScore;
  playerChess_ = botChess_ = kStartingPieces;
  hasMoreMove_ = false;
  current_ = User::Player;
  over_ = !BothHavePieces();

  // Data from an earlier game is dropped before the lines of this starting board are precomputed;
  // this happens once per game, not per move.
  calculator_.ClearPrecomputedData();
  GetAllPossibleMoves(board_, botScore_, playerScore_, moves_);
  calculator_.PrecomputeLineCenters(moves_.Span(), board_);
}

bool GameSimulator::PlayMove() {
  if (over_) return false;
  // A side with no line left cannot move: the game is over.
  if (!(current_ == User::Player ? MakePlayerMove() : MakeBotMove())) {
    over_ = true;
    return false;
  }
  // The flag is used up here, so the same side stays on for one more move. Two extra-move centers
  // claimed in one move still give a single one, as this is a flag and not a count.
  if (hasMoreMove_)
    hasMoreMove_ = false;
  else
    current_ = current_ == User::Player ? User::AI : User::Player;
  over_ = !BothHavePieces();
  return true;
}

bool GameSimulator::MakePlayerMove() {
  // The opponent's stack goes first and the mover's second; MakeBotMove passes them the other way
  // round.
  GetAllPossibleMoves(board_, botScore_, playerScore_, moves_);
  if (moves_.Empty()) return false;
  // The choice is dereferenced unchecked, which relies on the empty list having been turned away
  // above.
  const Move move = *calculator_.ChooseLegacyMoveForPlayer(moves_.Span(), settings_.playerTopMovesPercentage);
  CreateLineInternal(move);
  ExecuteMove(User::Player);
  return true;
}

bool GameSimulator::MakeBotMove() {
  GetAllPossibleMoves(board_, playerScore_, botScore_, moves_);
  if (moves_.Empty()) return false;
  const Bot& bot = level_->bot;
  const std::optional<int> threshold = LegacyThreshold(*level_, settings_.IsDifficultyFromGame);
  // The comparison is strict: with threshold 3 the legacy choice starts at 2 pieces left.
  const Move move =
      threshold && botChess_ < *threshold
          ? *calculator_.ChooseLegacyMove(moves_.Span(), botSettings_.ScoreDifference(bot.difficultyLevel))
          : *calculator_.ChooseBestMove(moves_.Span(), board_, playerScore_, botScore_, bot.difficultyLevel);
  CreateLineInternal(move);
  ExecuteMove(User::AI);
  return true;
}

// Draws the line only if the lattice has it and the board still offers it. Otherwise the board
// stays as it is, the log gets a message if there is one, and the caller goes on to claim centers.
void GameSimulator::CreateLineInternal(const Move& move) {
  const auto line = board_.GetLattice().FindLine(move.StartNode, move.EndNode);
  if (line && board_.AvailableLines().Contains(*line)) {
    board_.AddIntermediateLines(*line);
    return;
  }
  if (!log_) return;
  const auto coord = [&](int node) {
    // A node outside the lattice is shown as a question mark rather than looked up.
    return node >= 0 && node < board_.GetLattice().NodeCount()
               ? board_.GetLattice().NodeCoord(node).ToString()
               : std::string("?");
  };
  log_("Линия между " + coord(move.StartNode) + " и " + coord(move.EndNode) + " уже существует");
}

void GameSimulator::ExecuteMove(User user) {
  // Taken once, before any claim; activated centers are left out so that none pays twice.
  board::CenterList ready = board::CenterList::From(board_.Ready() - board_.Activated());
  InsertionSort(std::span<std::uint8_t>(ready.begin(), ready.end()), [&](int a, int b) {
    const int oa = board::ClaimPriority(board_.Operation(a)), ob = board::ClaimPriority(board_.Operation(b));
    if (oa != ob) return oa < ob;
    return board_.Value(a) > board_.Value(b);
  });
  for (int center : ready) {
    // Checked before each center, since a claim costs a piece: a side with 1 piece and two ready
    // Add centers claims the first and leaves the other.
    if (!BothHavePieces()) return;
    ApplyCenterEffect(center, user);
  }
}

void GameSimulator::ApplyCenterEffect(int center, User user) {
  const bool human = user == User::Player;
  std::int64_t& mover = human ? playerScore_ : botScore_;
  std::int64_t& victim = human ? botScore_ : playerScore_;
  int& pieces = human ? playerChess_ : botChess_;
  // The match's own effect without the piece bonus; the simulator's extra
  // pieces and extra moves follow its own rules.
  const OperationOutcome outcome =
      ClaimCenter({mover, victim}, board_.Operation(center), board_.Value(center));
  if (outcome.grantsMove) hasMoreMove_ = true;
  // New pieces come before the claim's own cost: 7 becomes 7 / 5 * 5 + 5 = 10, then 9. Starting
  // from 5 this order leaves 9, while paying first would leave 5.
  if (outcome.grantsPieces) pieces = PiecesAfterExtraChess(pieces);
  --pieces;
  board_.SetOwner(center, user);
  // This state is what keeps ExecuteMove from picking the center again on later moves.
  board_.SetState(center, board::CenterState::Activated);
}

}  // namespace match::rules

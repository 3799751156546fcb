/*
 * Plays the bot's seat: it sets up difficulty and looks, picks a line each turn, and keeps a saved
 * rating that wins and losses adjust. Init loads the tables, builds the setup from them, seeds the
 * random generator and dresses the hands. MakeMove then runs a turn as a coroutine: it waits out
 * the think time, takes the tutorial's line or asks ChooseMove, has MainService draw it, and
 * places pieces. ChooseMove weighs the board with the scores last given to SetPlayerScore, so
 * these must be current before a turn.
 */
#include "match/BotPlayer.h"

#include <cmath>

#include "board/tutorial/Tutorial.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "match/EngineRandomSource.h"
#include "match/LevelMgr.h"
#include "match/RulesLogAdapter.h"
#include "match/rules/BotChoice.h"
#include "match/rules/BotDifficultyRating.h"
#include "match/rules/BotThinkTime.h"
#include "match/rules/PossibleMoves.h"
#include "progression/HandCustomizationMgr.h"
#include "shell/GameSystem.h"
#include "shell/saved/Stores.h"

namespace match {
namespace {

using Rating = rules::BotDifficultyRating;

// A missing or unreadable table file is logged and gives empty settings, so the match still
// starts. Since Init loads whenever the difficulties are empty, the next Init tries again.
rules::BotSettings LoadSettings() {
  const auto text = engine::Resources::LoadText("bot.json");
  if (!text.ok()) {
    engine::Log::Warning("bot.json: " + text.error().message + "; the bot plays with empty tables");
    return {};
  }
  auto parsed = rules::BotSettings::Parse(text.value(), "bot.json");
  if (!parsed.ok()) {
    engine::Log::Warning(parsed.error().message);
    return {};
  }
  return std::move(parsed).value();
}

}  // namespace

bool BotPlayer::IsNewBotLogic() {
  return shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewBotLogic;
}

int BotPlayer::GetRating() { return shell::Prefs().GetInt(std::string(Rating::Key), Rating::kDefault); }

// No result from AfterMatch means the rating stays as saved, and nothing is written or logged. A
// new rating is saved at once.
void BotPlayer::OnWin(int matchLevel) {
  const int rating = GetRating();
  if (const auto next = Rating::AfterMatch(rating, true, matchLevel, IsNewBotLogic())) {
    // Saved values: the store takes every write and reports a failed save to the player itself.
    shell::Prefs().SetInt(std::string(Rating::Key), *next).IgnoreError();
    shell::Prefs().Save().IgnoreError();
    engine::Log::Info(Rating::WinLogLine(*next));
  }
}

// Mirrors OnWin, with the result passed as a loss.
void BotPlayer::OnLoss(int matchLevel) {
  const int rating = GetRating();
  if (const auto next = Rating::AfterMatch(rating, false, matchLevel, IsNewBotLogic())) {
    shell::Prefs().SetInt(std::string(Rating::Key), *next).IgnoreError();
    shell::Prefs().Save().IgnoreError();
    engine::Log::Info(Rating::LossLogLine(*next));
  }
}

void BotPlayer::Init(std::int64_t initialStackValue) {
  Player::Init(initialStackValue);
  // Tables already set are kept. This must come before Initialize, which builds the setup from
  // them.
  if (settings.difficulties.empty()) settings = LoadSettings();
  Initialize();
  if (PlayerAvatar) PlayerAvatar->InitBotPlayer();
  // The bot's draws replay from the game time at which it sat down.
  engine::Random::InitState(static_cast<int>(std::nearbyint(engine::Time::time())));
  DressHands(LevelMgr::Current());
  if (GetStack()) GetStack()->IsPlayerStack = false;
  // Both sides count as level until SetPlayerScore brings real scores.
  playerScore = aiScore = initialStackValue;
}

// Without a customization service the avatar gets the default hands and no rings are added.
void BotPlayer::DressHands(int level) {
  progression::IHandCustomizationService* hands = progression::HandCustomizationMgr::Agent;
  if (!hands) {
    if (PlayerAvatar)
      PlayerAvatar->SetHandsMaterial(PlayerAvatar::DefaultHandsMaterial(), PlayerAvatar::kDefaultSkin, true);
    return;
  }
  if (PlayerAvatar)
    PlayerAvatar->SetHandsMaterial(hands->GetHandMaterialOnLevel(level), hands->GetHandsColorOnLevel(level),
                                   true);
  // Leaves the generator as the seed above set it: the bot's draws do not depend on the rings.
  if (PlayerRightHand) hands->DecorateByLevel(*PlayerRightHand, level);
}

void BotPlayer::Initialize() {
  const int level = LevelMgr::Current();
  // The cast carries over the bare number, so the values of GameSystem's difficulty must line up
  // with those of rules::DifficultyLevel.
  const auto mode = shell::GameSystem::Agent
                        ? static_cast<rules::DifficultyLevel>(shell::GameSystem::Agent->DifficultyLevel)
                        : rules::DifficultyLevel::Default;
  setup = rules::BotSetup::Initialize(level, mode, IsNewBotLogic(), settings);
  if (IsNewBotLogic()) engine::Log::Info(Rating::SetupLogLine(level, setup.difficultyLevel, GetRating()));
}

void BotPlayer::SetPlayerScore(std::int64_t value, std::int64_t aiValue) {
  playerScore = value;
  aiScore = aiValue;
}

// A fixed time returns before any random source is used.
float BotPlayer::ThinkTime() {
  if (fixedThinkTime) return *fixedThinkTime;
  EngineRandomSource random;
  return rules::BotThinkTime(setup, UseBotLogic, IsNewBotLogic(), random);
}

std::optional<rules::Move> BotPlayer::ChooseMove() {
  const board::Board* board = MainService ? MainService->BoardState() : nullptr;
  if (!board) return std::nullopt;
  rules::MoveList moves;
  rules::GetBotPossibleMoves(*board, playerScore, aiScore, moves);
  // Done once per calculator. It works from all possible moves, not just the bot's candidates for
  // this turn, so the result can serve later turns.
  if (!calculator_->IsPrecomputed()) {
    rules::MoveList all;
    rules::GetAllPossibleMoves(*board, playerScore, aiScore, all);
    calculator_->PrecomputeLineCenters(all.Span(), *board);
  }
  const rules::BotTurn turn{.playerScore = playerScore,
                            .aiScore = aiScore,
                            .pieces = PiecesLeft(),
                            .level = LevelMgr::Current(),
                            .isNewBotLogic = IsNewBotLogic(),
                            .useBotLogic = UseBotLogic,
                            .rating = GetRating()};
  // Counts each choice put to the evaluator, including one that finds no move.
  ++chosen_;
  return rules::ChooseBotMove(calculator_.Get(), setup, settings, *board, turn, moves.Span(),
                              EngineRulesLog());
}

// The bot can be destroyed while the coroutine is suspended, so self is tested after each wait
// before members are touched. If it is gone, the routine ends without calling CompleteMove.
engine::Routine BotPlayer::MakeMove(Action CompleteMove, Action /*ReverseMoves*/) {
  const engine::Ref<BotPlayer> self(this);
  if (!MainService) {
    if (CompleteMove) CompleteMove();
    co_return;
  }
  MainService->AIMove();
  const bool tutorialLine = setup.tutorialMove;
  co_await engine::Wait(ThinkTime());
  if (!self || !MainService) co_return;
  std::optional<std::pair<board::Node*, board::Node*>> line;
  // Cleared whether or not the tutorial supplies a line, so at most one turn follows it. If the
  // tutorial is not running or either node is missing, the bot chooses for itself below.
  setup.tutorialMove = false;
  if (tutorialLine) {
    if (const board::Tutorial* tutorial = MainService->TutorialPanel(); tutorial && tutorial->IsRunning) {
      board::Node* start = nullptr;
      board::Node* end = nullptr;
      if (MainService->TryGetNode(tutorial->GetStartNode(), start) &&
          MainService->TryGetNode(tutorial->GetEndNode(), end))
        line = std::pair{start, end};
    }
  }
  if (!line) {
    if (const auto move = ChooseMove()) {
      board::Node* start = MainService->NodeAt(move->StartNode);
      board::Node* end = MainService->NodeAt(move->EndNode);
      if (start && end) line = std::pair{start, end};
    }
  }
  if (!line) {
    // No line of length 3 is left: the turn ends here, without pieces.
    MainService->ResetIsRunning();
    if (CompleteMove) CompleteMove();
    co_return;
  }
  // Started on MainService and not awaited, so the rope animates while this routine waits for
  // DrawnLine.
  MainService->StartRoutine(MainService->AnimateLine(line->first, line->second));
  // The same hand-off as the human's: the pieces go onto what the line completed, once it is on the board.
  std::vector<board::Center*> ready;
  co_await MainService->DrawnLine(PiecesLeft(), OpponentStackValue(), ready);
  if (!self) co_return;
  co_await PlacePieces(std::move(ready));
  if (!self) co_return;
  BringHandHome();
  // Called last, so the turn passes on only after the pieces are placed.
  if (CompleteMove) CompleteMove();
}

}  // namespace match

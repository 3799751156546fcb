#pragma once

#include <cstdint>
#include <optional>

#include "match/MoveCalculator.h"
#include "match/Player.h"
#include "match/rules/BotSettings.h"
#include "match/rules/BotSetup.h"
#include "match/rules/Move.h"

namespace match {

// The bot's seat. Each turn: think -> choose a line of length 3 with the
// rules' evaluator -> the board draws it (1 s of rope) -> once the board has
// the line (MainService::DrawnLine, as for the human), pieces onto the centers
// it completed -> CompleteMove. With no line of length 3 left the turn
// ends at once, without a line.
class BotPlayer : public Player {
 public:
  // The designers' tables (assets/bot.json when the scene did not set them).
  rules::BotSettings settings;
  bool UseBotLogic = false;
  rules::BotSetup setup;
  std::int64_t playerScore = 0;
  std::int64_t aiScore = 0;
  // Overrides the think time (scene tests that must not wait on chance).
  std::optional<float> fixedThinkTime;

  void Init(std::int64_t initialStackValue) override;
  engine::Routine MakeMove(Action CompleteMove, Action ReverseMoves) override;
  bool IsBotSeat() const override { return true; }

  void Initialize();
  void SetPlayerScore(std::int64_t value, std::int64_t aiValue);
  // The line the bot would draw now; none when no line of length 3 is left.
  virtual std::optional<rules::Move> ChooseMove();
  float ThinkTime();
  int LastChosenCount() const { return chosen_; }

  // The saved rating of the new bot logic.
  static int GetRating();
  static void OnWin(int matchLevel);
  static void OnLoss(int matchLevel);

 private:
  static bool IsNewBotLogic();
  // A skin and rings chosen from the player's level.
  void DressHands(int level);
  MoveCalculator calculator_;
  int chosen_ = 0;
};

}  // namespace match

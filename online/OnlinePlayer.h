#pragma once

#include "match/BotPlayer.h"

namespace online {

// The opponent's seat of an online match. It draws no line of its own: each move it
// takes the opponent's next relayed line, has the board draw it for the opponent and
// places the opponent's pieces on what it completed, as the bot would. Handed to the
// bot (UseBotLogic) it plays as the bot; a hand-over while it waits for a line ends
// that same turn with the bot's move, once.
class OnlinePlayer : public match::BotPlayer {
 public:
  void Init(std::int64_t initialStackValue) override;
  engine::Routine MakeMove(Action CompleteMove, Action ReverseMoves) override;
  void EnableServerBot();
  bool IsServerBot() const { return _isServerBot; }

 private:
  engine::Routine ReplayTurn(Action CompleteMove);
  bool _isServerBot = false;
};

}  // namespace online

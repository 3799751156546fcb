#pragma once

#include <cstdint>
#include <string>

#include "board/rules/OperationType.h"
#include "engine/scene/Component.h"
#include "match/rules/BlockRules.h"

namespace match {

// The offer to block the bot's Divide or Steal. States:
//   closed -> open (countdown: 8 s until the first offer was ever shown, then 4 s)
//   open -> closed by a paid or free block (MoveBlocked), by the decline
//           button or by the countdown running out (no block)
//   open -> waiting for the shop (no countdown) when a block cannot be paid;
//           the shop's closing restarts the countdown without the free badge.
class BlockMenu : public engine::Component {
 public:
  static inline BlockMenu* Agent = nullptr;
  static constexpr const char* BlockFirstTimePref = "BlockFirstTimeUsed";
  static constexpr const char* BlockBoosterId = "Block";

  bool MoveBlocked = false;
  int price = 75;

  void Show(board::OperationType operationType, int amountToLose);
  void Hide();
  void BlockMove();
  void Decline();
  void RestartTimer();
  // A bot match starts: a long booster win streak earns one free block.
  void Reset(int boosterStreak);
  void OnShopClosed();

  bool IsClosed() const { return _isClosed; }
  bool WaitingForShop() const { return _waitingForShop; }
  static bool BlockFirstTime();
  static void PassBlockFirstTime();
  rules::BlockBadge Badge() const { return _badge; }
  // What the timer image shows: 1 when the offer opens, 0 when it runs out.
  float TimerFill() const { return _duration > 0.0f ? _timeLeft / _duration : 0.0f; }
  const std::string& LoseText() const { return _loseText; }
  board::OperationType Operation() const { return _operation; }
  bool CanUseFree() const { return _canUseFree; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static int BlockBoosters();
  void ChooseBadge(bool allowFree);

  bool _canUseFree = false;
  bool _isClosed = true;
  bool _waitingForShop = false;
  float _timeLeft = 0.0f;
  float _duration = 0.0f;
  rules::BlockBadge _badge = rules::BlockBadge::Price;
  std::string _loseText;
  board::OperationType _operation = board::OperationType::Divide;
};

}  // namespace match

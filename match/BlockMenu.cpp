#include "match/BlockMenu.h"

#include "economy/ShopMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "shell/GameSystem.h"
#include "shell/Localization.h"
#include "shell/ResourcesMgr.h"
#include "shell/Stores.h"

namespace match {

void BlockMenu::Awake() {
  Agent = this;
  if (shell::GameSystem::Agent) price = shell::GameSystem::Agent->GameSettings.BlockPrice;
}

void BlockMenu::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

bool BlockMenu::BlockFirstTime() { return shell::Prefs().GetInt(BlockFirstTimePref, 0) == 0; }

// Saved values: the store takes every write and reports a failed save to the player itself.
void BlockMenu::PassBlockFirstTime() { shell::Prefs().SetInt(BlockFirstTimePref, 1).IgnoreError(); }

int BlockMenu::BlockBoosters() {
  return shell::ResourcesMgr::Agent
             ? shell::ResourcesMgr::Agent->Get(shell::ResourceType::Booster, BlockBoosterId)
             : 0;
}

void BlockMenu::ChooseBadge(bool allowFree) {
  _badge = rules::ChooseBlockBadge(allowFree && _canUseFree, BlockBoosters());
}

void BlockMenu::Show(board::OperationType operationType, int amountToLose) {
  MoveBlocked = false;
  _isClosed = false;
  _waitingForShop = false;
  _operation = operationType;
  RestartTimer();
  const char* key = operationType == board::OperationType::Divide ? "Ui.block.divide" : "Ui.block.steal";
  _loseText = shell::Localization::GetTranslation(key);
  const std::string amount = std::to_string(amountToLose);
  if (const auto at = _loseText.find("{0}"); at != std::string::npos)
    _loseText.replace(at, 3, amount);
  else
    _loseText += " " + amount;
  // After the timer: the very first offer keeps its long countdown.
  if (BlockFirstTime()) PassBlockFirstTime();
  ChooseBadge(true);
  gameObject().SetActive(true);
}

void BlockMenu::RestartTimer() {
  _duration = rules::BlockOfferSeconds(BlockFirstTime());
  _timeLeft = _duration;
}

void BlockMenu::Update() {
  if (_isClosed || _waitingForShop) return;
  _timeLeft -= engine::Time::deltaTime();
  if (_timeLeft > 0.0f) return;
  _timeLeft = 0.0f;
  MoveBlocked = false;
  Hide();
}

void BlockMenu::Hide() {
  _isClosed = true;
  _waitingForShop = false;
  gameObject().SetActive(false);
}

void BlockMenu::BlockMove() {
  if (_isClosed) return;
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  const int coins = wallet ? wallet->Get(shell::ResourceType::Coins) : 0;
  switch (rules::ChooseBlockPayment(_canUseFree, BlockBoosters(), coins, price)) {
    case rules::BlockPayment::Free:
      _canUseFree = false;
      break;
    case rules::BlockPayment::Booster:
      if (!wallet || !wallet->Spend(shell::ResourceType::Booster, 1, BlockBoosterId)) return;
      break;
    case rules::BlockPayment::Coins:
      if (!wallet || !wallet->Spend(shell::ResourceType::Coins, price)) return;
      break;
    case rules::BlockPayment::Shop:
      // Nothing is spent: the offer waits, without a countdown, for the shop.
      _waitingForShop = true;
      if (economy::ShopMgr::Agent) {
        const engine::Ref<BlockMenu> self(this);
        economy::ShopMgr::Agent->ShowShop(
            [self] {
              if (self) self->OnShopClosed();
            },
            true);
      }
      return;
  }
  MoveBlocked = true;
  Hide();
}

void BlockMenu::OnShopClosed() {
  if (_isClosed) return;
  _waitingForShop = false;
  ChooseBadge(false);
  RestartTimer();
}

void BlockMenu::Decline() {
  MoveBlocked = false;
  Hide();
}

void BlockMenu::Reset(int boosterStreak) {
  if (rules::EarnsFreeBlock(boosterStreak)) _canUseFree = true;
}

}  // namespace match

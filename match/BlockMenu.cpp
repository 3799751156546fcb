/*
 * Runs the timed offer to block an opponent's Divide or Steal, and takes payment for the block.
 * Build assembles the panel and wakes it, which publishes Agent and hooks up the buttons. Show
 * opens an offer and Update counts it down. A block, a decline or the end of the countdown sets
 * MoveBlocked, passes the answer to the online service if there is one, and then hides the panel.
 * _isClosed and _waitingForShop decide whether time runs: a player who cannot pay is sent to the
 * shop, and OnShopClosed starts a new countdown.
 */
#include "match/BlockMenu.h"

#include "economy/store/ShopMgr.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "online/OnlineMainService.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/localisation/Localization.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/style/UiStyle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace match {
namespace {

using shell::SceneKit;

// The cast is unchecked, so pass only objects whose transform really is a RectTransform.
engine::RectTransform& Rect(engine::GameObject& o) {
  return static_cast<engine::RectTransform&>(o.transform());
}

// Captions ignore raycasts, so one lying on a button does not catch the press meant for it.
engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent,
                       const std::string& text, engine::Vector2 at) {
  engine::Label& label = SceneKit::Text(world, name, parent, text, at);
  label.raycastTarget = false;
  return label;
}

// A badge on the block button: what the block costs this time.
engine::GameObject& BadgeOn(engine::World& world, const char* name, engine::Transform& button) {
  // Starts hidden like its siblings; ShowBadge later switches on the one that applies.
  engine::GameObject& badge = SceneKit::Panel(world, name, button, {200, 90});
  Rect(badge).SetAnchoredPosition({0, -110});
  return SceneKit::Hidden(badge);
}

// Fills only what the block's records share. The caller still has to set unit cost, balance,
// placement and currency before sending.
shell::ItemTransactionParameters Transaction(shell::ItemNameType item, shell::ItemType type, double units,
                                             shell::TransactionType direction) {
  shell::ItemTransactionParameters record({item, type}, units, direction);
  record.level = std::to_string(LevelMgr::Current());
  return record;
}

// Without a wallet the player counts as having no coins.
int HeldCoins() {
  return shell::ResourcesMgr::Agent ? shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins) : 0;
}

}  // namespace

BlockMenu& BlockMenu::Build(engine::World& world, engine::Transform& canvas) {
  // No shade: the coin counter stays in sight while the player decides.
  // Assembled switched off, so that it wakes (Agent, buttons, price) complete.
  engine::GameObject& root = SceneKit::Hidden(SceneKit::Panel(world, "BlockMenu", canvas));
  auto& menu = root.AddComponent<BlockMenu>();
  menu.canvasGroup = &root.AddComponent<engine::CanvasGroup>();

  engine::Image& card = SceneKit::Picture(world, "Card", root.transform(), {1000, 1150});
  card.SetColor({0.16f, 0.20f, 0.36f, 1.0f});
  engine::Transform& c = card.transform();
  engine::Image& icon = SceneKit::Picture(world, "OperationIcon", c, {180, 180});
  Rect(icon.gameObject()).SetAnchoredPosition({0, 420});
  icon.raycastTarget = false;
  menu.blockTypeImg = &icon;
  menu.loseText = &Caption(world, "LoseText", c, "", {0, 250});

  engine::Image& track = SceneKit::Picture(world, "TimerTrack", c, {800, 36});
  Rect(track.gameObject()).SetAnchoredPosition({0, 130});
  track.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  track.raycastTarget = false;
  engine::Image& timer = SceneKit::Picture(world, "Timer", track.transform(), {800, 36});
  // The Filled type lets SetFillAmount shorten the bar from its full width as time runs out.
  timer.type = engine::ImageType::Filled;
  timer.fillMethod = engine::FillMethod::Horizontal;
  timer.raycastTarget = false;
  menu.timerImage = &timer;

  engine::Image& fist = SceneKit::Picture(world, "Fist", c, {220, 220});
  fist.SetSprite("fist");
  fist.raycastTarget = false;
  menu.fistImg = &Rect(fist.gameObject());
  menu.fistImg->SetAnchoredPosition({0, FistStartY});

  engine::Button& block = shell::Styled(
      SceneKit::TranslatedButton(world, "BlockButton", c, "Ui.block.block", {0, -330}, {520, 160}),
      shell::UiStyle::Action);
  menu.blockMoveBtn = &block;
  engine::Transform& b = block.transform();
  engine::GameObject& free = BadgeOn(world, "Free", b);
  SceneKit::TranslatedText(world, "Text", free.transform(), "Ui.block.free").raycastTarget = false;
  menu.freeObj = &free;
  engine::GameObject& owned = BadgeOn(world, "Owned", b);
  menu.ownedCountText = &Caption(world, "Count", owned.transform(), "x1", {});
  menu.ownedObj = &owned;
  engine::GameObject& paid = BadgeOn(world, "Price", b);
  engine::Image& coin = SceneKit::Picture(world, "Coin", paid.transform(), {70, 70});
  coin.SetSprite("coin");
  coin.raycastTarget = false;
  Rect(coin.gameObject()).SetAnchoredPosition({-60, 0});
  // Shows the field's default of 75 for now; Awake writes the configured price over it.
  menu.priceText = &Caption(world, "Text", paid.transform(), std::to_string(menu.price), {40, 0});
  menu.priceObj = &paid;

  menu.skipBtn = &shell::Styled(SceneKit::Button(world, "SkipButton", c, "X", {420, 500}, {110, 110}),
                                shell::UiStyle::Close);
  // Awake needs the buttons and the price label, so they must be assigned before this. The panel
  // is now active but _isClosed is still true, so Update and BlockMove do nothing until Show.
  root.SetActive(true);
  return menu;
}

// Without a GameSystem the price keeps the field's default. The listeners hold a Ref and test it,
// so a click arriving after the menu is gone does nothing.
void BlockMenu::Awake() {
  Agent = this;
  if (shell::GameSystem::Agent) price = shell::GameSystem::Agent->GameSettings.BlockPrice;
  if (priceText) priceText->SetText(std::to_string(price));
  const engine::Ref<BlockMenu> self(this);
  if (blockMoveBtn)
    _blockClick = blockMoveBtn->onClick.AddListener([self] {
      if (self) self->BlockMove();
    });
  if (skipBtn)
    _skipClick = skipBtn->onClick.AddListener([self] {
      if (self) self->Decline();
    });
}

// Stops the tweens that would otherwise go on driving the panel's parts. Agent is cleared only if
// it still points here, so destroying an old menu does not unregister a newer one.
void BlockMenu::OnDestroy() {
  if (blockMoveBtn && _blockClick) blockMoveBtn->onClick.RemoveListener(_blockClick);
  if (skipBtn && _skipClick) skipBtn->onClick.RemoveListener(_skipClick);
  if (canvasGroup) engine::Tweens::Kill(canvasGroup.Get());
  if (fistImg) engine::Tweens::Kill(fistImg.Get());
  if (Agent == this) Agent = nullptr;
}

// A cloned menu must point at its own children, not at those of the original. A new Ref field to a
// part of the panel has to be added here too.
void BlockMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(blockMoveBtn);
  map.Remap(skipBtn);
  map.Remap(canvasGroup);
  map.Remap(loseText);
  map.Remap(timerImage);
  map.Remap(fistImg);
  map.Remap(blockTypeImg);
  map.Remap(freeObj);
  map.Remap(ownedObj);
  map.Remap(priceObj);
  map.Remap(ownedCountText);
  map.Remap(priceText);
}

// An unsaved value reads as 0, which means that no offer has been shown yet.
bool BlockMenu::BlockFirstTime() { return shell::Prefs().GetInt(BlockFirstTimePref, 0) == 0; }

// Saved values: the store takes every write and reports a failed save to the player itself.
void BlockMenu::PassBlockFirstTime() { shell::Prefs().SetInt(BlockFirstTimePref, 1).IgnoreError(); }

int BlockMenu::BlockBoosters() {
  return shell::ResourcesMgr::Agent
             ? shell::ResourcesMgr::Agent->Get(shell::ResourceType::Booster, BlockBoosterId)
             : 0;
}

// The free badge needs both an earned free block and the caller's leave: Show gives it, the return
// from the shop does not.
void BlockMenu::ChooseBadge(bool allowFree) {
  _badge = rules::ChooseBlockBadge(allowFree && _canUseFree, BlockBoosters());
  ShowBadge();
}

// Each badge is compared with a different value, so at most one is visible. The count is refreshed
// even while its badge is hidden.
void BlockMenu::ShowBadge() {
  if (freeObj) freeObj->SetActive(_badge == rules::BlockBadge::Free);
  if (ownedObj) ownedObj->SetActive(_badge == rules::BlockBadge::Owned);
  if (priceObj) priceObj->SetActive(_badge == rules::BlockBadge::Price);
  if (ownedCountText) ownedCountText->SetText("x" + std::to_string(BlockBoosters()));
}

void BlockMenu::Show(board::OperationType operationType, int amountToLose) {
  MoveBlocked = false;
  _isClosed = false;
  _waitingForShop = false;
  _operation = operationType;
  RestartTimer();
  const bool divide = operationType == board::OperationType::Divide;
  if (blockTypeImg) blockTypeImg->SetSprite(divide ? "divide" : "steal");
  // The sheet's sentence takes the money at risk as its one argument, in plain digits.
  _loseText = shell::Localization::GetTranslation(divide ? "Ui.block.divide" : "Ui.block.steal");
  const std::string amount = std::to_string(amountToLose);
  // With 500 at risk, "Lose {0} now" becomes "Lose 500 now". A sentence without the placeholder,
  // such as "Lose", becomes "Lose 500", so the amount is shown either way. Only the first
  // placeholder is replaced.
  if (const auto at = _loseText.find("{0}"); at != std::string::npos)
    _loseText.replace(at, 3, amount);
  else
    _loseText += " " + amount;
  if (loseText) loseText->SetText(_loseText);
  // After the timer: the very first offer keeps its long countdown.
  if (BlockFirstTime()) PassBlockFirstTime();
  ChooseBadge(true);
  gameObject().SetActive(true);
  PlayOpening();
}

// Old tweens are killed first, so an offer reopened mid-animation does not have two of them
// pulling at one target. The fade takes 0.3 s and delays the fist by as much, so the fist gets
// from -300 to -30 about 0.6 s after opening.
void BlockMenu::PlayOpening() {
  if (canvasGroup) {
    engine::Tweens::Kill(canvasGroup.Get());
    canvasGroup->SetAlpha(0);
    engine::DoFade(*canvasGroup, 1, FadeInSeconds);
  }
  if (fistImg) {
    engine::Tweens::Kill(fistImg.Get());
    fistImg->SetAnchoredPosition({0, FistStartY});
    engine::DoAnchorPosY(*fistImg, FistEndY, FistRiseSeconds).SetDelay(FadeInSeconds);
  }
}

// The length depends on the saved first-offer flag at the moment of the call. Show sets that flag
// right after its own call, so even the very first offer gets the short countdown when it restarts
// after the shop.
void BlockMenu::RestartTimer() {
  _duration = rules::BlockOfferSeconds(BlockFirstTime());
  _timeLeft = _duration;
  if (timerImage) timerImage->SetFillAmount(1);
}

void BlockMenu::Update() {
  if (_isClosed || _waitingForShop) return;
  _timeLeft -= engine::Time::deltaTime();
  // The last frame usually overshoots zero, so the fill is clamped: with 1 s left of 4 it is 0.25,
  // with -0.01 s it is 0.
  if (timerImage) timerImage->SetFillAmount(TimerFill() > 0.0f ? TimerFill() : 0.0f);
  if (_timeLeft > 0.0f) return;
  _timeLeft = 0.0f;
  // Running out of time gives the same answer as declining.
  MoveBlocked = false;
  RequestBlockMove(false);
  Hide();
}

// Sends no answer and leaves MoveBlocked as it is, so callers settle both first. A shop that
// closes afterwards finds _isClosed set and does not revive the offer.
void BlockMenu::Hide() {
  _isClosed = true;
  _waitingForShop = false;
  gameObject().SetActive(false);
}

// Call after any booster has been spent, because the balance is read from the wallet here. The
// unit cost is 0, as no coins are paid at this step.
void BlockMenu::ReportBoosterUsed(const char* placement) {
  auto used = Transaction(shell::ItemNameType::BoosterBlock, shell::ItemType::consumable, 1,
                          shell::TransactionType::Out);
  used.unitCost = 0;
  used.balance = BlockBoosters();
  used.placement = placement;
  used.currencyUsed = shell::CurrencyUsed::free;
  shell::QuenlooTavelle::OnItemTransaction(used);
}

// Call after the coins are spent, so that the balance is what remains. At a price of 75 it records
// 75 coins out at unit cost 1, one booster in at unit cost 75, then that booster used.
void BlockMenu::ReportCoinsSpent() const {
  auto coins = Transaction(shell::ItemNameType::Coin, shell::ItemType::soft_currency, price,
                           shell::TransactionType::Out);
  coins.unitCost = 1;
  coins.balance = HeldCoins();
  coins.placement = shell::ToString(shell::PlacementType::in_game);
  coins.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(coins);
  auto bought = Transaction(shell::ItemNameType::BoosterBlock, shell::ItemType::consumable, 1,
                            shell::TransactionType::In);
  bought.unitCost = price;
  bought.balance = BlockBoosters();
  bought.placement = shell::ToString(shell::PlacementType::in_game);
  bought.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(bought);
  ReportBoosterUsed(shell::ToString(shell::PlacementType::booster_block_used));
}

// The payment is chosen anew from the current holdings, not taken from the badge on show. The
// closed check keeps a second press from paying twice for one offer.
void BlockMenu::BlockMove() {
  if (_isClosed) return;
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  switch (rules::ChooseBlockPayment(_canUseFree, BlockBoosters(), HeldCoins(), price)) {
    case rules::BlockPayment::Free:
      shell::AnalyticsHelper::UseBlock();
      ReportBoosterUsed(shell::ToString(shell::PlacementType::in_game));
      // The earned free block is good for one use; this is the only place that clears it.
      _canUseFree = false;
      break;
    case rules::BlockPayment::Booster:
      // A failed spend returns before anything is reported or answered, leaving the offer open and
      // its countdown running.
      if (!wallet || !wallet->Spend(shell::ResourceType::Booster, 1, BlockBoosterId)) return;
      ReportBoosterUsed(shell::ToString(shell::PlacementType::in_game));
      shell::AnalyticsHelper::UseBlock();
      break;
    case rules::BlockPayment::Coins:
      if (!wallet || !wallet->Spend(shell::ResourceType::Coins, price)) return;
      shell::AnalyticsHelper::UseBlock();
      ReportCoinsSpent();
      shell::AnalyticsHelper::UseCoins(price);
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
      // Returns past the shared ending below, so no answer goes out while the player is in the
      // shop.
      return;
  }
  MoveBlocked = true;
  RequestBlockMove(true);
  Hide();
}

// Online the attacked player's answer goes to the host, which tells both boards.
void BlockMenu::RequestBlockMove(bool block) {
  if (online::OnlineMainService::Instance) online::OnlineMainService::Instance->RequestBlockMove(block);
}

// Does not retry the payment: the player gets a full new countdown and must press the button
// again. The badge is chosen again because the shop may have changed the number of boosters.
void BlockMenu::OnShopClosed() {
  if (_isClosed) return;
  _waitingForShop = false;
  ChooseBadge(false);
  RestartTimer();
}

void BlockMenu::Decline() {
  MoveBlocked = false;
  RequestBlockMove(false);
  Hide();
}

// Only ever grants: a free block not yet used survives a later match with a short streak.
void BlockMenu::Reset(int boosterStreak) {
  if (rules::EarnsFreeBlock(boosterStreak)) _canUseFree = true;
}

}  // namespace match

#include "match/results/RetryLvlMgr.h"

#include <string>

#include "economy/lives/LivesMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "match/UnfinishedMatch.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/analytics/PlacementType.h"
#include "shell/localisation/Localization.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace match {
namespace {

constexpr float FadeSeconds = 0.5f;
constexpr float SlideSeconds = 0.5f;

std::string Tr(const char* key) { return shell::Localization::GetTranslation(key); }

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}
engine::RectTransform& Rect(engine::GameObject& o) {
  return static_cast<engine::RectTransform&>(o.transform());
}

engine::Image& Filled(engine::Image& image, engine::FillMethod method) {
  image.type = engine::ImageType::Filled;
  image.fillMethod = method;
  image.raycastTarget = false;
  return image;
}

// One warning row: a canvas group to fade and a line of text, left of the row's pictures
// (textX -150) or alone in its middle (0).
engine::GameObject& WarningRow(engine::World& world, const char* name, engine::Transform& parent, float y,
                               const std::string& text, float textX) {
  engine::GameObject& row = shell::SceneKit::Panel(world, name, parent, {900, 130});
  Rect(row).SetAnchoredPosition({0, y});
  row.AddComponent<engine::CanvasGroup>();
  shell::SceneKit::Text(world, "Text", row.transform(), text, {textX, 0});
  return row;
}

engine::CanvasGroup& Icon(engine::World& world, const char* name, engine::Transform& parent, float x,
                          const char* sprite) {
  engine::Image& icon = shell::SceneKit::Picture(world, name, parent, {90, 90});
  icon.SetSprite(sprite);
  Rect(icon).SetAnchoredPosition({x, 0});
  icon.raycastTarget = false;
  return icon.gameObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace

RetryLvlMgr& RetryLvlMgr::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& root = SceneKit::Panel(world, "ReviveOffer", canvas);
  auto& mgr = root.AddComponent<RetryLvlMgr>();
  mgr.thisCanvasGroup = &root.AddComponent<engine::CanvasGroup>();
  engine::GameObject& panel = SceneKit::Panel(world, "Panel", root.transform(), {1000, 1700});
  mgr.panelRect = &Rect(panel);
  SceneKit::Picture(world, "Back", panel.transform(), {1000, 1700}).raycastTarget = false;
  SceneKit::Text(world, "Title", panel.transform(), Tr("Ui.revive.title"), {0, 700});

  engine::Image& countdown = SceneKit::Picture(world, "Countdown", panel.transform(), {260, 260});
  Rect(countdown).SetAnchoredPosition({0, 440});
  mgr.fillAmount = &Filled(countdown, engine::FillMethod::Radial360);
  // The time left runs round a gold ring about the life at stake.
  countdown.SetColor(engine::Color::FromBytes(255, 196, 37));
  engine::Image& heart = SceneKit::Picture(world, "Heart", panel.transform(), {170, 170});
  Rect(heart).SetAnchoredPosition({0, 440});
  heart.SetSprite("heart");
  heart.raycastTarget = false;

  engine::GameObject& life =
      WarningRow(world, "LoseLife", panel.transform(), 170, Tr("Ui.revive.loselife"), 0);
  engine::GameObject& boosters =
      WarningRow(world, "LoseBoosterStreak", panel.transform(), 20, Tr("Ui.revive.loseboosters"), -150);
  engine::Image& bar = shell::Styled(SceneKit::Picture(world, "StreakBar", boosters.transform(), {300, 40}),
                                     shell::PanelStyle::Fill);
  Rect(bar).SetAnchoredPosition({180, -40});
  mgr.boosterStreak = &Filled(bar, engine::FillMethod::Horizontal);
  mgr.moveCanvas = &Icon(world, "MoveIcon", boosters.transform(), 280, "play");
  mgr.blockCanvas = &Icon(world, "BlockIcon", boosters.transform(), 380, "shield");
  engine::GameObject& gold =
      WarningRow(world, "LoseGoldStreak", panel.transform(), -130, Tr("Ui.revive.losegold"), -150);
  mgr.goldStreakTxt = &SceneKit::Text(world, "GoldStreak", gold.transform(), "X1", {300, 0});
  mgr.loseItems = {life.GetComponent<engine::CanvasGroup>(), boosters.GetComponent<engine::CanvasGroup>(),
                   gold.GetComponent<engine::CanvasGroup>()};

  engine::Button& pay =
      shell::Styled(SceneKit::Button(world, "PayButton", panel.transform(), "", {0, -450}, {600, 180}),
                    shell::UiStyle::Buy);
  SceneKit::Text(world, "Label", pay.transform(), Tr("Ui.revive.playon"), {0, 30}).raycastTarget = false;
  engine::Label& price =
      SceneKit::Text(world, "Price", pay.transform(), std::to_string(mgr.retryPrice), {0, -40});
  price.raycastTarget = false;
  mgr.retryPriceText = &price;
  mgr.RetryLevelButton = &pay;
  mgr.SkipButton = &shell::Styled(
      SceneKit::Button(world, "SkipButton", panel.transform(), Tr("Ui.revive.nothanks"), {0, -680}),
      shell::UiStyle::Skip);
  mgr.Init();
  SceneKit::Hidden(root);
  return mgr;
}

void RetryLvlMgr::Init() {
  if (shell::GameSystem::Agent) retryPrice = shell::GameSystem::Agent->GameSettings.RevivePrice;
}

engine::CanvasGroup* RetryLvlMgr::LoseItem(std::size_t index) const {
  return index < loseItems.size() ? loseItems[index].Get() : nullptr;
}

void RetryLvlMgr::Show() {
  StopAllTweens();
  RemoveHandlers();
  _closing = false;
  _tookLife = false;
  RetryActivated = false;
  if (retryPriceText) retryPriceText->SetText(std::to_string(retryPrice));
  _isOpened = true;
  const int level = LevelMgr::Current();
  ShowGoldWarning(level);
  ShowBoosterWarning(level);

  gameObject().SetActive(true);
  if (thisCanvasGroup) {
    thisCanvasGroup->SetAlpha(0);
    engine::DoFade(*thisCanvasGroup, 1, FadeSeconds);
  }
  if (panelRect) {
    panelRect->SetAnchoredPosition({0, HiddenY});
    engine::DoAnchorPosY(*panelRect, 0, SlideSeconds).SetDelay(FadeSeconds);
  }
  RestartTimer(1);
  if (RetryLevelButton) RetryLevelButton->onClick.AddListener([this] { Pay(); }, this);
  if (SkipButton) SkipButton->onClick.AddListener([this] { Refuse(); }, this);
}

void RetryLvlMgr::ShowGoldWarning(int level) {
  engine::CanvasGroup* row = LoseItem(2);
  if (!row) return;
  const int streak = progression::GoldStreakMgr::Agent ? progression::GoldStreakMgr::Agent->GetStreak() : 0;
  const bool warn = level >= GoldWarningLevel && streak >= GoldWarningStreak;
  row->gameObject().SetActive(warn);
  if (warn && goldStreakTxt) goldStreakTxt->SetText("X" + std::to_string(streak));
}

void RetryLvlMgr::ShowBoosterWarning(int level) {
  engine::CanvasGroup* row = LoseItem(1);
  if (!row) return;
  const int streak =
      progression::BoosterStreakMgr::Agent ? progression::BoosterStreakMgr::Agent->GetStreak() : 0;
  const bool warn = level >= BoosterWarningLevel && streak >= BoosterWarningStreak;
  row->gameObject().SetActive(warn);
  if (!warn) return;
  if (boosterStreak)
    boosterStreak->SetFillAmount(static_cast<float>(streak) / static_cast<float>(BoosterFullStreak));
  if (moveCanvas) moveCanvas->SetAlpha(1);
  if (blockCanvas) blockCanvas->SetAlpha(streak >= BoosterFullStreak ? 1.0f : 0.1f);
}

void RetryLvlMgr::RestartTimer(float delay) {
  StopCountdown();
  if (!fillAmount) return;
  fillAmount->SetFillAmount(1);
  const engine::Ref<RetryLvlMgr> self(this);
  engine::DoFillAmount(*fillAmount, 0, CountdownSeconds)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .OnComplete([self] {
        if (self) self->Hide(true);
      });
}

void RetryLvlMgr::StopCountdown() {
  if (fillAmount) engine::Tweens::Kill(fillAmount.Get());
}

void RetryLvlMgr::Pay() {
  if (!_isOpened || _closing) return;
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (!wallet || !wallet->Spend(shell::ResourceType::Coins, retryPrice)) {
    // Nothing spent: the countdown waits for the shop and then starts from full.
    if (!economy::ShopMgr::Agent) return;
    StopCountdown();
    const engine::Ref<RetryLvlMgr> self(this);
    economy::ShopMgr::Agent->ShowShop(
        [self] {
          // An offer that closed meanwhile must not count down (and take a life) again.
          if (self && self->_isOpened && !self->_closing) self->RestartTimer(0);
        },
        true);
    return;
  }
  shell::AnalyticsHelper::UseCoins(retryPrice);
  ReportPayment();
  RetryActivated = true;
  StopCountdown();
  Hide(false);
}

void RetryLvlMgr::ReportPayment() const {
  shell::ItemTransactionParameters spent(
      shell::ItemTransactionInfo(shell::ItemNameType::Coin, shell::ItemType::soft_currency), retryPrice,
      shell::TransactionType::Out);
  spent.level = std::to_string(LevelMgr::Current());
  spent.unitCost = 1;
  if (shell::ResourcesMgr::Agent) spent.balance = shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins);
  spent.placement = shell::ToString(shell::PlacementType::play_on);
  spent.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(spent);
}

void RetryLvlMgr::Refuse() {
  Hide(true);
  StopCountdown();
}

void RetryLvlMgr::RemoveHandlers() {
  if (RetryLevelButton) RetryLevelButton->onClick.RemoveListeners(this);
  if (SkipButton) SkipButton->onClick.RemoveListeners(this);
}

void RetryLvlMgr::Hide(bool withLoseLife) {
  RemoveHandlers();
  // Skip and the countdown's end on one frame must not cost two lives.
  if (!_isOpened || _closing) return;
  _closing = true;
  StopCountdown();
  const engine::Ref<RetryLvlMgr> self(this);
  const auto slideAway = [self](float delay) {
    if (!self) return;
    if (!self->panelRect) {
      engine::Tweens::DelayedCall(delay + SlideSeconds, [self] {
        if (self) self->FinishClose();
      });
      return;
    }
    engine::DoAnchorPosY(*self->panelRect, HiddenY, SlideSeconds).SetDelay(delay).OnComplete([self] {
      if (self) self->FinishClose();
    });
  };
  if (!withLoseLife) {
    slideAway(0);
    return;
  }
  _tookLife = true;
  if (economy::LivesMgr::Agent) economy::LivesMgr::Agent->LoseLife();
  UnfinishedMatch::MarkLifeTaken();
  for (const auto& item : loseItems) {
    if (!item) continue;
    engine::DoFade(*item, 0, FadeSeconds).SetDelay(FadeSeconds);
    engine::DoScale(item->transform(), 2, 1);
  }
  // The streak drains, the gold streak drops back, then the panel goes.
  const auto afterDrain = [self, slideAway] {
    if (!self) return;
    if (self->goldStreakTxt) self->goldStreakTxt->SetText("X1");
    slideAway(1);
  };
  if (boosterStreak)
    engine::DoFillAmount(*boosterStreak, 0, 1).OnComplete(afterDrain);
  else
    engine::Tweens::DelayedCall(1, afterDrain);
}

void RetryLvlMgr::FinishClose() {
  for (const auto& item : loseItems) {
    if (!item) continue;
    item->SetAlpha(1);
    item->transform().SetLocalScale({1, 1, 1});
  }
  gameObject().SetActive(false);
  _isOpened = false;
  _closing = false;
}

void RetryLvlMgr::StopAllTweens() {
  StopCountdown();
  if (thisCanvasGroup) engine::Tweens::Kill(thisCanvasGroup.Get());
  if (panelRect) engine::Tweens::Kill(panelRect.Get());
  if (boosterStreak) engine::Tweens::Kill(boosterStreak.Get());
  for (const auto& item : loseItems) {
    if (!item) continue;
    engine::Tweens::Kill(item.Get());
    engine::Tweens::Kill(&item->transform());
    item->SetAlpha(1);
    item->transform().SetLocalScale({1, 1, 1});
  }
}

void RetryLvlMgr::OnDestroy() { RemoveHandlers(); }

void RetryLvlMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(RetryLevelButton);
  map.Remap(SkipButton);
  map.Remap(thisCanvasGroup);
  map.Remap(retryPriceText);
  map.Remap(fillAmount);
  map.Remap(panelRect);
  for (auto& item : loseItems) map.Remap(item);
  map.Remap(boosterStreak);
  map.Remap(goldStreakTxt);
  map.Remap(moveCanvas);
  map.Remap(blockCanvas);
}

}  // namespace match

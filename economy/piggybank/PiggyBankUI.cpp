#include "economy/piggybank/PiggyBankUI.h"

#include "economy/piggybank/PiggyBankManager.h"
#include "economy/rules/PiggyBankTimerText.h"
#include "economy/store/PurchaseService.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Localization.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/style/UiStyle.h"

namespace economy {
namespace {

using shell::SceneKit;

std::string ClaimText(int coins) {
  return engine::TextFormat::Format(shell::SceneServices::Translate("Ui.piggy.claimcoins"), coins);
}

PiggyBankTimerWords TimerWords() {
  const auto word = [](const char* key) { return shell::SceneServices::Translate(key); };
  return {word("Ui.piggy.expired"), word("Ui.piggy.left.days"), word("Ui.piggy.left.hours"),
          word("Ui.piggy.left.minutes"), word("Ui.piggy.left.seconds")};
}

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                       engine::Vector2 position, float size) {
  engine::Label& label = SceneKit::Text(world, name, parent, std::move(text), position);
  label.SetFontSize(size);
  label.raycastTarget = false;
  return label;
}

engine::Image& Bar(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 size,
                   engine::Vector2 position, engine::Color color) {
  engine::Image& back = SceneKit::Picture(world, std::string(name) + "Back", parent, size);
  back.SetColor({0.2f, 0.2f, 0.25f, 1.0f});
  back.raycastTarget = false;
  Rect(back).SetAnchoredPosition(position);
  engine::Image& fill = SceneKit::Picture(world, name, back.transform(), size);
  fill.SetColor(color);
  fill.type = engine::ImageType::Filled;
  fill.SetFillAmount(0);
  fill.raycastTarget = false;
  return fill;
}

void SetGroup(engine::CanvasGroup& group, bool shown) {
  group.SetAlpha(shown ? 1.0f : 0.0f);
  group.interactable = shown;
  group.blocksRaycasts = shown;
}

template <class Call>
void OnClick(const engine::Ref<engine::Button>& button, PiggyBankUI* owner, Call call) {
  if (!button) return;
  button->onClick.RemoveListeners(owner);
  const engine::Ref<PiggyBankUI> self(owner);
  button->onClick.AddListener(
      [self, call] {
        if (self) call(*self);
      },
      owner);
}

}  // namespace

PiggyBankUI& PiggyBankUI::Build(engine::World& world, engine::Transform& parent, PiggyBankManager& bank) {
  engine::Image& dim = SceneKit::Picture(world, "PiggyBankUI", parent, {1242, 2688});
  dim.SetColor({0, 0, 0, 0.6f});
  auto& canvas = dim.gameObject().AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = SortingOrder;
  auto& ui = dim.gameObject().AddComponent<PiggyBankUI>();
  ui.manager = &bank;
  ui.canvasGroup = &dim.gameObject().AddComponent<engine::CanvasGroup>();

  engine::Image& panel = SceneKit::Picture(world, "PanelRoot", dim.transform(), {1050, 1500});
  panel.SetColor({0.96f, 0.78f, 0.84f, 1.0f});
  ui.panelRoot = &Rect(panel);
  engine::Transform& p = panel.transform();
  engine::Label& title = SceneKit::TranslatedText(world, "Title", p, "Ui.piggybank", {0, 620});
  title.SetFontSize(90);
  title.raycastTarget = false;
  engine::Image& icon = SceneKit::Picture(world, "PiggyBankIcon", p, {300, 300});
  icon.SetColor({1.0f, 0.6f, 0.72f, 1.0f});
  icon.raycastTarget = false;
  Rect(icon).SetAnchoredPosition({0, 330});
  ui.piggyBankIconRect = &Rect(icon);
  ui.piggyBankFill =
      &Bar(world, "PiggyBankFill", icon.transform(), {300, 300}, {}, {1.0f, 0.85f, 0.2f, 0.8f});
  ui.piggyBankFill->fillMethod = engine::FillMethod::Vertical;
  ui.fillImage = &Bar(world, "Fill", p, {800, 70}, {0, 80}, {1.0f, 0.8f, 0.15f, 1.0f});
  ui.coinsText = &Caption(world, "Coins", p, "0/1000", {0, -20}, 70);
  ui.timerText = &Caption(world, "Timer", p, "", {0, -130}, 50);
  ui.openPrice = &Caption(world, "OpenPrice", p, "", {0, -250}, 60);
  ui.claimButton =
      &shell::Styled(SceneKit::TranslatedButton(world, "ClaimButton", p, "Ui.claim", {0, -400}, {500, 150}),
                     shell::UiStyle::Reward);
  ui.closeButton = &shell::Styled(SceneKit::Button(world, "CloseButton", p, "X", {430, 660}, {140, 140}),
                                  shell::UiStyle::Close);
  ui.advanceDayButton = &SceneKit::TranslatedButton(world, "AdvanceDayButton", p, "Ui.piggy.minusday",
                                                    {-330, -620}, {300, 110});
  ui.setLastSecondsButton =
      &SceneKit::TranslatedButton(world, "LastSecondsButton", p, "Ui.piggy.fivesec", {0, -620}, {300, 110});
  ui.addCoinsButton = &SceneKit::Button(world, "AddCoinsButton", p, "+100", {330, -620}, {300, 110});

  engine::Image& confirm = SceneKit::Picture(world, "IAPConfirmation", dim.transform(), {900, 700});
  confirm.SetColor({0.15f, 0.15f, 0.2f, 0.98f});
  ui.iapConfirmationPanel = &confirm.gameObject().AddComponent<engine::CanvasGroup>();
  ui.iapCoinsText = &Caption(world, "ClaimCoins", confirm.transform(), ClaimText(0), {0, 150}, 70);
  ui.confirmIAPButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "ConfirmButton", confirm.transform(), "Ui.buy", {-200, -150}),
      shell::UiStyle::Buy);
  ui.cancelIAPButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "CancelButton", confirm.transform(), "Ui.cancel", {200, -150}),
      shell::UiStyle::Cancel);
  SceneKit::Hidden(confirm.gameObject());
  SceneKit::Hidden(dim.gameObject());
  return ui;
}

void PiggyBankUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(manager);
  map.Remap(coinsText);
  map.Remap(timerText);
  map.Remap(fillImage);
  map.Remap(claimButton);
  map.Remap(panelRoot);
  map.Remap(closeButton);
  map.Remap(canvasGroup);
  map.Remap(piggyBankFill);
  map.Remap(piggyBankIconRect);
  map.Remap(iapConfirmationPanel);
  map.Remap(iapCoinsText);
  map.Remap(openPrice);
  map.Remap(confirmIAPButton);
  map.Remap(cancelIAPButton);
  map.Remap(advanceDayButton);
  map.Remap(setLastSecondsButton);
  map.Remap(addCoinsButton);
}

int PiggyBankUI::MaxCoins() const { return manager ? manager->GetMaxCoins() : 1000; }

void PiggyBankUI::Init() {
  if (!manager) manager = PiggyBankManager::Instance;
  if (!manager) return;
  PiggyBankManager& bank = *manager;
  const engine::Ref<PiggyBankUI> self(this);
  bank.onCoinsUpdated.UnsubscribeOwner(this);
  bank.onTimeRemainingUpdated.UnsubscribeOwner(this);
  bank.onPiggyBankFull.UnsubscribeOwner(this);
  bank.onPiggyBankReset.UnsubscribeOwner(this);
  bank.onShowIAPConfirmation.UnsubscribeOwner(this);
  bank.onCoinsUpdated.Subscribe(
      [self](int coins) {
        if (self) self->UpdateCoinsDisplay(coins);
      },
      this);
  bank.onTimeRemainingUpdated.Subscribe(
      [self](double hours) {
        if (self) self->UpdateTimerDisplay(hours);
      },
      this);
  bank.onPiggyBankFull.Subscribe(
      [self] {
        if (self) self->OnPiggyBankFull();
      },
      this);
  bank.onPiggyBankReset.Subscribe(
      [self] {
        if (self) self->OnPiggyBankReset();
      },
      this);
  bank.onShowIAPConfirmation.Subscribe(
      [self](int coins) {
        if (self) self->ShowIAPConfirmation(coins);
      },
      this);
  // The claim and the timer follow a change of language at once.
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  shell::Localization::languageChanged.Subscribe(
      [self] {
        if (!self) return;
        if (self->iapCoinsText) self->iapCoinsText->SetText(ClaimText(self->claimCoins_));
        self->UpdateTimerDisplay(self->hoursLeft_);
      },
      this);
  Wire();
  RefreshCheatButtons();
  // The store's price of breaking the bank, shown beside the claim.
  OnProductFetched(shell::QuenlooTavelle::GetLocalizedProductPrice(PiggyBankManager::ProductId));
  UpdateCoinsDisplay(bank.GetCurrentCoins());
  UpdateTimerDisplay(bank.GetTimeRemaining());
  gameObject().SetActive(false);
  HideIAPConfirmation();
}

void PiggyBankUI::Wire() {
  OnClick(claimButton, this, [](PiggyBankUI& ui) {
    if (ui.manager) ui.manager->ShowClaimPiggyBankPanel();
  });
  OnClick(confirmIAPButton, this, [](PiggyBankUI& ui) { ui.ConfirmIAP(); });
  OnClick(cancelIAPButton, this, [](PiggyBankUI& ui) { ui.HideIAPConfirmation(); });
  OnClick(closeButton, this, [](PiggyBankUI& ui) { ui.Hide(); });
  OnClick(advanceDayButton, this, [](PiggyBankUI& ui) {
    if (ui.manager) ui.manager->AdvanceOneDay();
  });
  OnClick(setLastSecondsButton, this, [](PiggyBankUI& ui) {
    if (ui.manager) ui.manager->SetToLastSeconds();
  });
  OnClick(addCoinsButton, this, [](PiggyBankUI& ui) {
    if (ui.manager && ui.manager->AreCheatsEnabled) ui.manager->AddCoins(100);
  });
}

PiggyBankUI::~PiggyBankUI() { shell::Localization::languageChanged.UnsubscribeOwner(this); }

void PiggyBankUI::OnDestroy() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  if (!manager) return;
  manager->onCoinsUpdated.UnsubscribeOwner(this);
  manager->onTimeRemainingUpdated.UnsubscribeOwner(this);
  manager->onPiggyBankFull.UnsubscribeOwner(this);
  manager->onPiggyBankReset.UnsubscribeOwner(this);
  manager->onShowIAPConfirmation.UnsubscribeOwner(this);
}

void PiggyBankUI::RefreshCheatButtons() {
  const bool cheats = manager && manager->AreCheatsEnabled;
  for (const auto* button : {&advanceDayButton, &setLastSecondsButton, &addCoinsButton})
    if (*button) (*button)->gameObject().SetActive(cheats);
}

void PiggyBankUI::Show() {
  RefreshCheatButtons();
  if (canvasGroup) SetGroup(*canvasGroup, true);
  gameObject().SetActive(true);
  if (panelRoot) {
    engine::Tweens::Kill(panelRoot.Get());
    panelRoot->SetAnchoredPosition({panelRoot->anchoredPosition().x, HiddenY});
    engine::DoAnchorPosY(*panelRoot, 0, SlideSeconds).SetEase(engine::Ease::OutBack);
  }
  shell::NavBarEvents::BlockInput.Raise(gameObject().name());
  if (manager) {
    UpdateCoinsDisplay(manager->GetCurrentCoins());
    UpdateTimerDisplay(manager->GetTimeRemaining());
  }
}

void PiggyBankUI::Hide() {
  shell::NavBarEvents::UnblockInput.Raise(gameObject().name());
  if (canvasGroup) {
    engine::Tweens::Kill(canvasGroup.Get());
    engine::DoFade(*canvasGroup, 0, SlideSeconds);
  }
  if (!panelRoot) {
    gameObject().SetActive(false);
    return;
  }
  engine::Tweens::Kill(panelRoot.Get());
  const engine::Ref<PiggyBankUI> self(this);
  engine::DoAnchorPosY(*panelRoot, HiddenY, SlideSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (!self) return;
    if (self->canvasGroup) {
      self->canvasGroup->interactable = false;
      self->canvasGroup->blocksRaycasts = false;
    }
    self->gameObject().SetActive(false);
  });
}

void PiggyBankUI::SetClaimable(bool claimable) {
  if (claimButton) claimButton->SetInteractable(claimable);
}

void PiggyBankUI::UpdateCoinsDisplay(int coins) {
  const int max = MaxCoins();
  const float share = max > 0 ? static_cast<float>(coins) / static_cast<float>(max) : 0.0f;
  if (coinsText) coinsText->SetText(std::to_string(coins) + "/" + std::to_string(max));
  if (fillImage) engine::DoFillAmount(*fillImage, share, FillSeconds);
  claimCoins_ = coins;
  if (iapCoinsText) iapCoinsText->SetText(ClaimText(coins));
  SetClaimable(manager && coins >= manager->GetMinCoinsToShowClaim());
  if (piggyBankFill) {
    engine::Tweens::Kill(piggyBankFill.Get());
    engine::DoFillAmount(*piggyBankFill, share, FillSeconds);
  }
}

void PiggyBankUI::UpdateTimerDisplay(double hours) {
  hoursLeft_ = hours;
  if (timerText) timerText->SetText(PiggyBankTimerText(hours, TimerWords()));
}

void PiggyBankUI::OnPiggyBankFull() { SetClaimable(true); }

void PiggyBankUI::OnPiggyBankReset() { SetClaimable(false); }

void PiggyBankUI::ShowIAPConfirmation(int coins) {
  if (!iapConfirmationPanel) return;
  claimCoins_ = coins;
  if (iapCoinsText) iapCoinsText->SetText(ClaimText(coins));
  iapConfirmationPanel->gameObject().SetActive(true);
  SetGroup(*iapConfirmationPanel, true);
}

void PiggyBankUI::HideIAPConfirmation() {
  if (!iapConfirmationPanel) return;
  SetGroup(*iapConfirmationPanel, false);
  iapConfirmationPanel->gameObject().SetActive(false);
}

bool PiggyBankUI::IsConfirmationShown() const {
  return iapConfirmationPanel && iapConfirmationPanel->gameObject().activeSelf();
}

void PiggyBankUI::ConfirmIAP() {
  PurchaseService* store = PurchaseService::Instance;
  if (!store) {
    engine::Log::Warning("no store to break the piggy bank with", "PiggyBank");
    return;
  }
  if (manager) manager->BeginClaim();
  const engine::Ref<PiggyBankUI> self(this);
  store->PurchaseIAP(
      [self](bool purchased) {
        if (!purchased || !self) return;
        if (self->manager) self->manager->ConfirmIAPAndClaim();
        self->HideIAPConfirmation();
        self->gameObject().SetActive(false);
        shell::NavBarEvents::UnblockInput.Raise(self->gameObject().name());
      },
      PiggyBankManager::ProductId);
}

void PiggyBankUI::OnProductFetched(const std::string& localizedPrice) {
  if (openPrice) openPrice->SetText(localizedPrice);
}

}  // namespace economy

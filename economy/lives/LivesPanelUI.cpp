#include "economy/lives/LivesPanelUI.h"

#include <string>

#include "economy/lives/LivesMgr.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace economy {
namespace {

using shell::SceneKit;

constexpr engine::Color kShade{0.05f, 0.08f, 0.16f, 0.6f};
constexpr engine::Color kCard{1, 1, 1, 1};
constexpr engine::Color kHeart{0.96f, 0.26f, 0.36f, 1};
constexpr engine::Color kInk{0.10f, 0.17f, 0.33f, 1};
constexpr engine::Color kBuy{0.20f, 0.78f, 0.35f, 1};
constexpr engine::Color kClose{0.62f, 0.66f, 0.72f, 1};

engine::Label& Inked(engine::Label& label, float size) {
  label.SetFontSize(size);
  label.SetColor(kInk);
  label.SetBold(true);
  label.raycastTarget = false;
  return label;
}

engine::Label& Text(engine::World& world, const char* name, engine::Transform& parent, const char* text,
                    engine::Vector2 at, float size) {
  return Inked(SceneKit::Text(world, name, parent, text, at), size);
}

}  // namespace

LivesPanelUI& LivesPanelUI::BuildTemplate(engine::World& world, engine::Transform& canvas, int hearts) {
  // The shade covers the screen, so nothing behind the panel takes a click.
  engine::Image& shade = SceneKit::Picture(world, TemplateName, canvas, {1242, 2688});
  shade.SetColor(kShade);
  auto& panel = shade.gameObject().AddComponent<LivesPanelUI>();
  engine::Image& card = SceneKit::Picture(world, "Hearts", shade.transform(), {900, 900});
  card.SetColor(kCard);
  panel.heartsPanelRoot = &card.transform();
  Inked(SceneKit::TranslatedText(world, "Title", card.transform(), "Ui.lives", {0, 340}), 64);
  for (int i = 0; i < hearts; ++i) {
    engine::Image& heart =
        SceneKit::Picture(world, "Heart" + std::to_string(i), card.transform(), {120, 120});
    static_cast<engine::RectTransform&>(heart.transform())
        .SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(hearts - 1) / 2) * 150, 170});
    heart.SetColor(kHeart);
    heart.SetSprite("heart");
    heart.raycastTarget = false;
    panel.lifeIcons.emplace_back(&heart);
  }
  engine::GameObject& timer = SceneKit::Panel(world, "Timer", card.transform(), {600, 100});
  panel.timerObj = &timer;
  panel.timerText = &Text(world, "TimerText", timer.transform(), "15:00", {}, 56);
  engine::Button& buy = shell::Styled(
      SceneKit::Button(world, "BuyButton", card.transform(), "", {0, -250}, {420, 140}), shell::UiStyle::Buy);
  buy.gameObject().GetComponent<engine::Image>()->SetColor(kBuy);
  panel.buyButton = &buy;
  panel.buyAmountText = &Text(world, "BuyAmount", buy.transform(), "0", {}, 56);
  panel.buyAmountText->SetColor(engine::Color::white());
  // The lives on offer go with the offer: at full lives there is none, and no "+0".
  panel.heartAmountText = &Text(world, "HeartAmount", buy.transform(), "+0", {0, 150}, 56);
  engine::Button& close =
      shell::Styled(SceneKit::Button(world, "CloseButton", card.transform(), "X", {380, 380}, {110, 110}),
                    shell::UiStyle::Close);
  close.gameObject().GetComponent<engine::Image>()->SetColor(kClose);
  panel.closeBtn = &close;
  shade.gameObject().SetActive(false);
  return panel;
}

void LivesPanelUI::Awake() {
  const engine::Ref<LivesPanelUI> self(this);
  if (buyButton) {
    _buyClick = buyButton->onClick.AddListener([self] {
      if (self) self->OnBuyButtonPressed();
    });
  }
  if (closeBtn) {
    _closeClick = closeBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
}

void LivesPanelUI::OnDestroy() {
  if (buyButton && _buyClick) buyButton->onClick.RemoveListener(_buyClick);
  if (closeBtn && _closeClick) closeBtn->onClick.RemoveListener(_closeClick);
}

void LivesPanelUI::OnEnable() {
  const engine::Ref<LivesPanelUI> self(this);
  _livesChanged = LivesMgr::OnLivesChanged.Subscribe([self] {
    if (self) self->UpdateUI();
  });
  if (LivesMgr::Agent) LivesMgr::Agent->UpdateLivesBasedOnTime();
  UpdateUI();
  StartRoutine(Tick());
}

void LivesPanelUI::OnDisable() {
  if (_livesChanged) LivesMgr::OnLivesChanged.Unsubscribe(_livesChanged);
  _livesChanged = 0;
}

engine::Routine LivesPanelUI::Tick() {
  while (true) {
    UpdateTimerOnly();
    co_await engine::Wait(TimerSeconds);
  }
}

void LivesPanelUI::Show() {
  gameObject().SetActive(true);
  if (!heartsPanelRoot) return;
  heartsPanelRoot->SetLocalScale(engine::Vector3::zero());
  engine::DoScale(*heartsPanelRoot, 1.0f, PopSeconds).SetEase(engine::Ease::OutBack);
}

void LivesPanelUI::Hide() { engine::Destroy(gameObject()); }

void LivesPanelUI::OnBuyButtonPressed() {
  if (LivesMgr::Agent) LivesMgr::Agent->BuyLives();
}

void LivesPanelUI::UpdateUI() {
  const LivesMgr* mgr = LivesMgr::Agent;
  if (!mgr) return;
  const int lives = mgr->GetLives();
  const int missing = mgr->maxLives - lives;
  const bool refilling = lives < mgr->maxLives;
  if (timerObj) timerObj->SetActive(refilling);
  if (buyButton) buyButton->gameObject().SetActive(refilling);
  for (std::size_t i = 0; i < lifeIcons.size(); ++i) {
    if (lifeIcons[i]) lifeIcons[i]->SetEnabled(static_cast<int>(i) < lives);
  }
  if (heartAmountText) heartAmountText->SetText("+" + std::to_string(missing));
  if (buyAmountText) buyAmountText->SetText(std::to_string(missing * mgr->pricePerLife));
  UpdateTimerOnly();
}

void LivesPanelUI::UpdateTimerOnly() {
  if (!timerObj || !timerObj->activeSelf() || !timerText) return;
  LivesMgr* mgr = LivesMgr::Agent;
  if (!mgr) return;
  auto left = mgr->TimeUntilNextLife();
  if (!left) {
    engine::Log::Info("Time expired, updating lives...");
    mgr->UpdateLivesBasedOnTime();
    left = mgr->TimeUntilNextLife();
    if (!left) {
      engine::Log::Info("Lives are now at maximum");
      return;
    }
  }
  timerText->SetText(LivesClock::TimerText(*left));
}

void LivesPanelUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(timerObj);
  map.Remap(timerText);
  map.Remap(heartsPanelRoot);
  for (auto& icon : lifeIcons) map.Remap(icon);
  map.Remap(buyButton);
  map.Remap(buyAmountText);
  map.Remap(heartAmountText);
  map.Remap(closeBtn);
}

}  // namespace economy

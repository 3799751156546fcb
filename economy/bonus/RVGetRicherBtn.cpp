#include "economy/bonus/RVGetRicherBtn.h"

#include <cstdint>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/MatchmakingManager.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/style/UiStyle.h"

namespace economy {
namespace {

using shell::SceneKit;

engine::Label& Sized(engine::Label& label, float size) {
  label.SetFontSize(size);
  label.raycastTarget = false;
  return label;
}

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                       engine::Vector2 position, float size) {
  return Sized(SceneKit::Text(world, name, parent, std::move(text), position), size);
}

engine::Label& TranslatedCaption(engine::World& world, const char* name, engine::Transform& parent,
                                 std::string key, engine::Vector2 position, float size) {
  return Sized(SceneKit::TranslatedText(world, name, parent, std::move(key), position), size);
}

}  // namespace

void RVGetRicherBtn::Outcome::Click() {
  auto action = std::exchange(onClick, nullptr);
  onClose = nullptr;
  if (action) action();
}

void RVGetRicherBtn::Outcome::Close() {
  auto action = std::exchange(onClose, nullptr);
  onClick = nullptr;
  if (action) action();
}

RVGetRicherBtn& RVGetRicherBtn::Build(engine::World& world, engine::Transform& canvas, bool returnsStake) {
  engine::GameObject& root = world.CreateUIObject("RVGetRicherBtn", &canvas);
  auto& rect = static_cast<engine::RectTransform&>(root.transform());
  rect.SetSizeDelta({700, 260});
  rect.SetAnchoredPosition({0, -700});
  auto& btn = root.AddComponent<RVGetRicherBtn>();
  btn.rectTransform = &rect;
  engine::Button& action = shell::Styled(
      SceneKit::Button(world, "ActionButton", root.transform(), "", {}, {700, 260}), shell::UiStyle::Reward);
  if (auto* face = action.GetComponent<engine::Image>()) face->SetColor({0.3f, 0.8f, 0.4f, 1.0f});
  btn.actionButton = &action;
  TranslatedCaption(world, "Title", action.transform(), "Ui.offer.getricher", {0, 50}, 70);
  engine::Image& fill = SceneKit::Picture(world, "Fill", action.transform(), {640, 30});
  fill.type = engine::ImageType::Filled;
  fill.SetColor({1.0f, 0.85f, 0.2f, 1.0f});
  fill.raycastTarget = false;
  static_cast<engine::RectTransform&>(fill.transform()).SetAnchoredPosition({0, -95});
  btn.fillContent = &fill;
  btn.freeObj =
      &TranslatedCaption(world, "Free", action.transform(), "Ui.offer.free", {0, -30}, 56).gameObject();
  btn.adsObj =
      &TranslatedCaption(world, "Ads", action.transform(), "Ui.offer.watchvideo", {0, -30}, 56).gameObject();
  if (returnsStake)
    btn.afterGameReturnTexts.emplace_back(&Caption(world, "ReturnBet", root.transform(), "", {0, 190}, 50));
  SceneKit::Hidden(root);
  return btn;
}

void RVGetRicherBtn::RemapReferences(const engine::CloneMap& map) {
  map.Remap(rectTransform);
  map.Remap(actionButton);
  map.Remap(fillContent);
  map.Remap(freeObj);
  map.Remap(adsObj);
  for (auto& text : afterGameReturnTexts) map.Remap(text);
}

bool RVGetRicherBtn::isFree() const { return !isOnline && shell::Prefs().GetInt(RVTag, 0) == 0; }

// Saved values: the store takes every write and reports a failed save to the player itself.
void RVGetRicherBtn::SetNonFree() { shell::Prefs().SetInt(RVTag, 1).IgnoreError(); }

float RVGetRicherBtn::DrainTime() const { return !isOnline && !isFree() ? SpentDrainSeconds : DrainSeconds; }

void RVGetRicherBtn::SetReturnTexts() {
  const auto* matchmaking = online::MatchmakingManager::Instance;
  const std::int64_t half = matchmaking ? static_cast<std::int64_t>(matchmaking->currentStake) / 2 : 0;
  const std::string text =
      engine::TextFormat::Format(shell::SceneServices::Translate("online.return_bet"), half);
  for (const auto& label : afterGameReturnTexts)
    if (label) label->SetText(text);
}

void RVGetRicherBtn::StopListening() {
  if (actionButton) actionButton->onClick.RemoveListeners(this);
}

void RVGetRicherBtn::Press(const std::shared_ptr<Outcome>& outcome, bool needsVideo) {
  clicked = true;
  outcome->pressed = true;
  StopListening();
  gameObject().SetActive(false);
  if (needsVideo) {
    shell::QuenlooTavelle::ShowRewardedVideo(
        [outcome](bool watched) {
          if (watched)
            outcome->Click();
          else
            outcome->Close();
        },
        RVTag);
    return;
  }
  SetNonFree();
  outcome->Click();
}

engine::Routine RVGetRicherBtn::Show(std::function<void()> onClick, std::function<void()> onClose) {
  const engine::Ref<RVGetRicherBtn> self(this);
  const auto outcome = std::make_shared<Outcome>(Outcome{std::move(onClick), std::move(onClose), false});
  gameObject().SetActive(true);
  SetReturnTexts();
  const bool free = isFree();
  const float drain = DrainTime();
  if (!free && actionButton) {
    const bool available = shell::QuenlooTavelle::IsRewardedVideoAvailable(false);
    actionButton->gameObject().SetActive(available);
    if (available) shell::QuenlooTavelle::OnRewardedVideoButtonShown(RVTag);
  }
  clicked = false;
  StopListening();
  if (freeObj) freeObj->SetActive(free);
  if (adsObj) adsObj->SetActive(!free);
  engine::Transform& shown = rectTransform ? static_cast<engine::Transform&>(*rectTransform) : transform();
  engine::Tweens::Kill(&shown);
  shown.SetLocalScale({0, 0, 0});
  engine::DoScale(shown, 1, ScaleInSeconds).SetEase(engine::Ease::OutBack);
  co_await engine::Wait(ScaleInSeconds);
  if (!self) {
    outcome->Close();
    co_return;
  }

  if (actionButton) {
    RVGetRicherBtn* button = this;
    const std::weak_ptr<Outcome> pending = outcome;
    actionButton->onClick.AddListener(
        [button, pending, free] {
          if (const auto live = pending.lock()) button->Press(live, !free);
        },
        this);
  }
  if (fillContent) {
    engine::Tweens::Kill(fillContent.Get());
    fillContent->SetFillAmount(1);
    engine::DoFillAmount(*fillContent, 0, drain).SetEase(engine::Ease::Linear);
  }
  co_await engine::Wait(drain);
  if (outcome->pressed) co_return;
  if (self) {
    StopListening();
    gameObject().SetActive(false);
  }
  outcome->Close();
}

}  // namespace economy

/*
 * Shows the streak multiplier as a filling bar with ticked icons. A change arrives through
 * SetStreak or is noticed in OnEnable, and DoAnimation then runs a tween that calls ShowSlider
 * with values between the old and the new position. Setting the slider fires its listener, which
 * updates the fill and calls OnSliderChange.
 */
#include "progression/liveops/StreakSystemUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "progression/liveops/MultiplierIcon.h"
#include "progression/liveops/StreakSystem.h"
#include "progression/rules/StreakRules.h"
#include "shell/SceneKit.h"

namespace progression::Tessivar {
namespace {

using shell::SceneKit;

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

}  // namespace

StreakSystemUI& StreakSystemUI::Build(engine::World& world, engine::Transform& parent) {
  engine::GameObject& root = SceneKit::Panel(world, "StreakSystemUI", parent, {1000, 220});
  auto& ui = root.AddComponent<StreakSystemUI>();
  engine::Image& track = SceneKit::Picture(world, "StreakSlider", root.transform(), {860, 30});
  track.SetColor({0.2f, 0.22f, 0.35f, 1});
  Rect(track).SetAnchoredPosition({0, -20});
  auto& slider = track.gameObject().AddComponent<engine::Slider>();
  slider.SetRange(0, 1);
  slider.SetInteractable(false);
  engine::Image& fill = SceneKit::Picture(world, "Fill", track.transform(), {860, 30});
  fill.SetColor({1, 0.75f, 0.15f, 1});
  fill.type = engine::ImageType::Filled;
  fill.SetFillAmount(0);
  fill.raycastTarget = false;
  ui._objectsToHide.emplace_back(&fill.gameObject());
  const engine::Ref<StreakSystemUI> self(&ui);
  const engine::Ref<engine::Image> fillRef(&fill);
  // The slider draws nothing by itself here: this listener copies its value into the fill image.
  // The Refs keep it harmless if the fill or this component is destroyed first.
  slider.onValueChanged.AddListener([self, fillRef](float value) {
    if (fillRef) fillRef->SetFillAmount(value);
    if (self) self->OnSliderChange();
  });
  ui._streakSlider = &slider;
  for (int i = 0; i < StreakRules::Icons; ++i) {
    engine::Image& back =
        SceneKit::Picture(world, "Multiplier" + std::to_string(i + 1), root.transform(), {110, 110});
    back.SetColor({0.95f, 0.95f, 1, 1});
    back.raycastTarget = false;
    // The icons are spread over the 860 wide track: i = 0 lies at -430, its left end, i = 2 in the
    // middle, and i = 4 at 430, its right end.
    Rect(back).SetAnchoredPosition({-430.0f + 215.0f * static_cast<float>(i), -20});
    auto& icon = back.gameObject().AddComponent<MultiplierIcon>();
    icon.icon = &back;
    engine::Label& text =
        SceneKit::Text(world, "Text", back.transform(), "x" + std::to_string(i + 1), {0, 75});
    Rect(text).SetSizeDelta({120, 50});
    text.SetFontSize(40);
    text.SetBold(true);
    text.raycastTarget = false;
    engine::Image& tick = SceneKit::Picture(world, "Tick", back.transform(), {44, 44});
    tick.SetSprite("checkmark");
    tick.raycastTarget = false;
    Rect(tick).SetAnchoredPosition({38, -38});
    tick.gameObject().SetActive(false);
    icon.tickObject = &tick.gameObject();
    icon.SetActive(false);
    ui.multiplierIcons.emplace_back(&icon);
  }
  return ui;
}

// Takes over the current value without animating it; OnEnable does that if it differs from
// currentStreak.
void StreakSystemUI::Init() {
  _streak = StreakSystem::streak;
  StreakSystem::onStreakChanged.UnsubscribeOwner(this);
  StreakSystem::onStreakChanged.Subscribe([this](float s) { SetStreak(s); }, this);
  engine::Log::Info(gameObject().name(), "Tessivar");
}

// currentStreak is the value last animated from here. It starts at -1, which no streak has, so the
// first enable always animates.
void StreakSystemUI::OnEnable() {
  if (_streak == currentStreak) return;
  currentStreak = _streak;
  DoAnimation(AnimationDelay);
}

void StreakSystemUI::SetStreak(float streak) {
  _streak = streak;
  DoAnimation(AnimationDelay);
}

// Takes a slider position from 0 to 1, not a multiplier. The icons are updated on each step, so
// they light up as the bar reaches them.
void StreakSystemUI::ShowSlider(float value) {
  if (_streakSlider) _streakSlider->SetValue(value);
  for (std::size_t i = 0; i < multiplierIcons.size(); ++i)
    if (multiplierIcons[i])
      multiplierIcons[i]->SetActive(StreakRules::IconActive(static_cast<int>(i), value));
}

// Kills the earlier tween, found by its slider target, so that two do not move the bar. The start
// value must be read before onStreakDisplayed is raised, because StreakSystem's handler overwrites
// lastDisplayedStreak at once, without waiting for the delay. Going from 1 to 5 moves the bar from
// 0 to 1.
void StreakSystemUI::DoAnimation(float delay) {
  if (_streakSlider) engine::Tweens::Kill(_streakSlider.Get());
  const float from = StreakRules::SliderValue(StreakSystem::lastDisplayedStreak);
  const float to = StreakRules::SliderValue(_streak);
  const engine::Ref<StreakSystemUI> self(this);
  const float shown = _streak;
  engine::Tweens::Value<float>(from, to, AnimationSeconds,
                               [self](float value) {
                                 if (self) self->ShowSlider(value);
                               })
      .SetDelay(delay)
      .SetEase(engine::Ease::InSine)
      .SetTarget(_streakSlider.Get())
      .OnComplete([shown] { StreakSystem::lastDisplayedStreak = shown; });
  StreakSystem::onStreakDisplayed.Raise();
}

// At or below 0.1 the fill is switched off, so at x1, where the slider is at 0, only the empty
// track shows.
void StreakSystemUI::OnSliderChange() {
  const bool shown = _streakSlider && _streakSlider->value() > 0.1f;
  for (auto& object : _objectsToHide)
    if (object) object->SetActive(shown);
}

// The event is static and outlives this component, so its handler, which holds a plain this, has
// to be removed.
void StreakSystemUI::OnDestroy() { StreakSystem::onStreakChanged.UnsubscribeOwner(this); }

void StreakSystemUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_streakSlider);
  for (auto& icon : multiplierIcons) map.Remap(icon);
  for (auto& object : _objectsToHide) map.Remap(object);
}

}  // namespace progression::Tessivar

/*
 * Builds and drives the in-match booster bar and forwards advert breaks to AdBreak. Build makes a
 * row of buttons for each look; Init then turns on one panel and leaves the row in use in
 * boosterButtons, the list that the later calls go through. Init therefore has to run before the
 * buttons are shown, unlocked or made interactable.
 */
#include "match/screens/GameMenu.h"

#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "match/LevelMgr.h"
#include "match/screens/AdBreak.h"
#include "progression/boosters/BoosterButton.h"
#include "progression/boosters/BoosterButtonSettings.h"
#include "shell/BoosterType.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"

namespace match {
namespace {

// With no GameSystem agent the UI counts as enabled, and NewVisual below likewise picks the new
// look.
bool UiEnabled() { return !shell::GameSystem::Agent || shell::GameSystem::Agent->UiEnabled; }
bool NewVisual() { return !shell::GameSystem::Agent || shell::GameSystem::Agent->IsNewVisualEnabled; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

constexpr float kBannerClearance = 180.0f;

engine::GameObject& Bar(engine::World& world, const char* name, engine::Transform& parent,
                        engine::Color color, GameMenu::Buttons& buttons) {
  engine::GameObject& bar = shell::SceneKit::Panel(world, name, parent, {1242, 320});
  auto& rect = static_cast<engine::RectTransform&>(bar.transform());
  // Anchors and pivot all sit at the bottom centre, so the y offset is the gap between the
  // parent's bottom edge and the bar's: 180 clears the 160-high banner by 20.
  rect.SetAnchorMin({0.5f, 0.0f});
  rect.SetAnchorMax({0.5f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  // Above the advert banner along the bottom edge (160 high), so the buttons' captions
  // and price badges stay in view while a banner shows.
  rect.SetAnchoredPosition({0, kBannerClearance});
  bar.AddComponent<engine::Image>().SetColor(color);
  engine::GameObject& row = shell::SceneKit::Panel(world, "Row", bar.transform(), {1242, 200});
  static_cast<engine::RectTransform&>(row.transform()).SetAnchoredPosition({0, 20});
  // Fills the caller's list, which is how each look gets its own set of buttons.
  buttons = progression::BoosterButton::BuildRow(world, row.transform(),
                                                 progression::BoosterButtonSettings::Load());
  return bar;
}

}  // namespace

GameMenu& GameMenu::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& object = shell::SceneKit::Panel(world, "GameMenu", canvas);
  auto& menu = object.AddComponent<GameMenu>();
  menu.boosterPanel = &Bar(world, "BoosterPanel", object.transform(),
                           engine::Color::FromBytes(58, 52, 96, 230), menu.boosterButtons);
  menu.boosterPanel2 = &Bar(world, "BoosterPanel2", object.transform(),
                            engine::Color::FromBytes(20, 16, 50, 150), menu.boosterButtons2);
  menu.adBreak = &AdBreak::Build(world, object.transform());
  object.SetActive(false);
  return menu;
}

void GameMenu::Init() {
  if (!UiEnabled()) gameObject().SetActive(false);
  const bool newVisual = NewVisual();
  SetActive(boosterPanel, !newVisual);
  SetActive(boosterPanel2, newVisual);
  // From here on boosterButtons refers to the visible row, so the other methods need not know the
  // look. If the second row is empty, the first list stays in use.
  if (newVisual && !boosterButtons2.empty()) boosterButtons = boosterButtons2;
  for (const auto& button : boosterButtons)
    if (button) button->Init();
}

void GameMenu::Show() {
  // With the UI disabled this does nothing, so a menu hidden by Init stays hidden.
  if (UiEnabled()) gameObject().SetActive(true);
}

void GameMenu::Hide() { gameObject().SetActive(false); }

void GameMenu::ShowBoosters(bool show, bool haveMoveWithPlus) {
  // Comes before the buttons are shown because it sets UnlockOnLevelStart on the hint, which
  // FreeBoosterUnlocksOn reads below. It also runs when the bar is already showing.
  if (haveMoveWithPlus) UnlockHint();
  if (!_isShowing && show) {
    _isShowing = true;
    const int level = LevelMgr::Current();
    const bool alone = FreeBoosterUnlocksOn(level);
    // If a free booster unlocks on level 5 and this is level 5, only buttons whose UnlockLevel is
    // 5 are shown and the rest get Show(false). On other levels without such a booster, `alone` is
    // false and each button gets Show(true).
    for (const auto& button : boosterButtons)
      if (button) button->Show(!alone || button->UnlockLevel() == level);
  } else if (_isShowing && !show) {
    _isShowing = false;
    for (const auto& button : boosterButtons)
      if (button) button->Show(false);
  }
}

// Changes only the first Hint button found. The flag is set even when the hint was unlocked
// already.
void GameMenu::UnlockHint() {
  for (const auto& button : boosterButtons) {
    if (!button || button->BoosterType() != shell::BoosterType::Hint) continue;
    if (!button->IsUnlocked()) button->SetUnlocked(true);
    button->UnlockOnLevelStart = true;
    return;
  }
}

// All three conditions must hold for the same button; a free booster from another level does not
// count.
bool GameMenu::FreeBoosterUnlocksOn(int level) const {
  for (const auto& button : boosterButtons)
    if (button && button->UnlockLevel() == level && button->IsFree() && button->UnlockOnLevelStart)
      return true;
  return false;
}

// Affects only whether buttons react, not whether they are shown, so _isShowing stays as it is.
void GameMenu::ActivateBoosters(bool activate) {
  for (const auto& button : boosterButtons)
    if (button) button->SetInteractable(activate);
}

void GameMenu::ShowAdBreak(std::function<void()> onClose) {
  if (adBreak) {
    adBreak->Show(std::move(onClose));
    return;
  }
  // No overlay to count down: the match must not wait for a close that never comes.
  if (onClose) onClose();
}

void GameMenu::RemapReferences(const engine::CloneMap& map) {
  // Both lists are remapped, since after Init boosterButtons may hold the same references as
  // boosterButtons2.
  for (auto& button : boosterButtons) map.Remap(button);
  for (auto& button : boosterButtons2) map.Remap(button);
  map.Remap(boosterPanel);
  map.Remap(boosterPanel2);
  map.Remap(adBreak);
}

}  // namespace match

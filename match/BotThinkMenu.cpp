/*
 * Builds a two-panel overlay from code and runs its timed states with tweens and routines. Open
 * puts the root, the panels, the fade and the bar back to their starting state, whichever state
 * the last run ended in. From there Show(isBlocked) waits out the bar and goes on to ShowBlock,
 * which plays AnnounceBlock if needed and ends in Close. Each routine that waits keeps a Ref to
 * its own component and tests it afterwards, since the overlay may be destroyed in the meantime.
 */
#include "match/BotThinkMenu.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"
#include "shell/style/PanelStyle.h"

namespace match {
namespace {

// The cast is unchecked, so pass only objects whose transform is a RectTransform, as the panels
// and pictures built here are.
engine::RectTransform& Rect(engine::GameObject& o) {
  return static_cast<engine::RectTransform&>(o.transform());
}

}  // namespace

BotThinkMenu& BotThinkMenu::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& root = SceneKit::Panel(world, "BotThinkMenu", canvas);
  auto& menu = root.AddComponent<BotThinkMenu>();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  // The board stays visible and untouched behind the overlay.
  group.interactable = false;
  group.blocksRaycasts = false;
  menu.thisCanvasGroup = &group;

  engine::GameObject& think = SceneKit::Panel(world, "ThinkPanel", root.transform(), {800, 300});
  Rect(think).SetAnchoredPosition({0, 600});
  SceneKit::Picture(world, "Back", think.transform(), {800, 300}).raycastTarget = false;
  SceneKit::TranslatedText(world, "Title", think.transform(), "Ui.bot.thinking", {0, 50}).raycastTarget =
      false;
  engine::Image& track = SceneKit::Picture(world, "BarTrack", think.transform(), {600, 40});
  Rect(track.gameObject()).SetAnchoredPosition({0, -70});
  track.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  track.raycastTarget = false;
  // The bar is a child of the track and has the same size, so it covers the track when full and
  // uncovers the dark strip as it drains.
  engine::Image& bar =
      shell::Styled(SceneKit::Picture(world, "Bar", track.transform(), {600, 40}), shell::PanelStyle::Fill);
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.raycastTarget = false;
  menu.filler = &bar;
  menu.botThinkPanel = &think;

  engine::GameObject& blocked = SceneKit::Panel(world, "BlockedPanel", root.transform(), {800, 300});
  // Same spot and size as ThinkPanel, so the announcement takes its place when AnnounceBlock swaps
  // the two.
  Rect(blocked).SetAnchoredPosition({0, 600});
  SceneKit::Picture(world, "Back", blocked.transform(), {800, 300}).raycastTarget = false;
  SceneKit::TranslatedText(world, "Title", blocked.transform(), "Ui.bot.blocked").raycastTarget = false;
  menu.botBlockedPanel = &blocked.AddComponent<engine::CanvasGroup>();
  SceneKit::Hidden(blocked);

  SceneKit::Hidden(root);
  return menu;
}

bool BotThinkMenu::IsShown() const { return gameObject().activeSelf(); }

bool BotThinkMenu::ShowsBlocked() const {
  // The panel keeps its own active flag while the root is hidden, so the root has to be asked as
  // well.
  return IsShown() && botBlockedPanel && botBlockedPanel->gameObject().activeSelf();
}

void BotThinkMenu::Open(float drainSeconds) {
  gameObject().SetActive(true);
  if (botThinkPanel) botThinkPanel->SetActive(true);
  // A run cut short (its seat gone mid-way) may have left the announcement up.
  if (botBlockedPanel) botBlockedPanel->gameObject().SetActive(false);
  if (thisCanvasGroup) {
    engine::Tweens::Kill(thisCanvasGroup.Get());
    // The old fade is killed first; otherwise it would go on writing alpha over this reset when
    // the overlay is reopened mid-fade.
    thisCanvasGroup->SetAlpha(0);
    engine::DoFade(*thisCanvasGroup, 1, FadeInSeconds);
  }
  if (filler) {
    engine::Tweens::Kill(filler.Get());
    filler->SetFillAmount(1);
    // The delay keeps the bar full until the fade-in ends. With DrainSeconds it is empty at 0.3 +
    // 2.0 = 2.3 s, just when the wait in Show(isBlocked) ends; with OpenDrainSeconds it is empty
    // at 5.3 s and the overlay stays up until ShowBlock.
    engine::DoFillAmount(*filler, 0, drainSeconds).SetDelay(FadeInSeconds);
  }
}

engine::Routine BotThinkMenu::Show(bool isBlocked) {
  const engine::Ref<BotThinkMenu> self(this);
  Open(DrainSeconds);
  co_await engine::Wait(FadeInSeconds + DrainSeconds);
  if (!self) co_return;
  co_await ShowBlock(isBlocked);
}

void BotThinkMenu::Show() { Open(OpenDrainSeconds); }

engine::Routine BotThinkMenu::ShowBlock(bool isBlocked) {
  const engine::Ref<BotThinkMenu> self(this);
  // When the move passes there is nothing to wait for, and the overlay closes at once.
  if (isBlocked) co_await AnnounceBlock();
  if (self) Close();
}

engine::Routine BotThinkMenu::AnnounceBlock() {
  const engine::Ref<BotThinkMenu> self(this);
  if (botThinkPanel) botThinkPanel->SetActive(false);
  if (botBlockedPanel) {
    engine::Tweens::Kill(botBlockedPanel.Get());
    botBlockedPanel->gameObject().SetActive(true);
    botBlockedPanel->SetAlpha(0);
    engine::DoFade(*botBlockedPanel, 1, BlockedFadeSeconds);
  }
  // The wait includes the 0.5 s fade, so the panel stands at full alpha for about 1 s.
  co_await engine::Wait(BlockedSeconds);
  if (!self) co_return;
  if (botBlockedPanel) botBlockedPanel->gameObject().SetActive(false);
}

// Stops the tweens before hiding, so none keeps writing to a hidden overlay. Alpha and fill stay
// where they were, as Open sets them afresh.
void BotThinkMenu::Close() {
  if (thisCanvasGroup) engine::Tweens::Kill(thisCanvasGroup.Get());
  if (filler) engine::Tweens::Kill(filler.Get());
  if (botBlockedPanel) engine::Tweens::Kill(botBlockedPanel.Get());
  gameObject().SetActive(false);
}

void BotThinkMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(thisCanvasGroup);
  map.Remap(filler);
  map.Remap(botThinkPanel);
  map.Remap(botBlockedPanel);
}

}  // namespace match

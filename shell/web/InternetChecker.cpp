/*
 * Builds and runs a "no internet" popup that can be closed once the network is reachable again.
 * Build creates the objects and leaves them switched off; Show blocks navigation input, slides the
 * panel in and starts a routine that checks reachability frame by frame. When the network is back
 * the routine reveals the close button, whose click leads to Hide, which unblocks input, slides
 * the panel out and runs the caller's close action.
 */
#include "shell/web/InternetChecker.h"

#include "shell/NavBarEvents.h"
#include "shell/localisation/Translator.h"

#include "platform/Reachability.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/style/UiStyle.h"

namespace shell {

namespace {

// The object must have a RectTransform, as the cast is unchecked; here it is used on objects made
// by CreateUIObject.
engine::RectTransform& Rect(engine::GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

// Fades from the group's current alpha, so set a starting value first if one is needed. The
// callbacks hold a handle and test it, because the group may be destroyed while the tween runs.
engine::Tween FadeTo(engine::CanvasGroup& group, float alpha, float duration) {
  engine::Ref<engine::CanvasGroup> target(group);
  return engine::Tweens::To<float>([target] { return target ? target->alpha() : 0.0f; },
                                   [target](float value) {
                                     if (target) target->SetAlpha(value);
                                   },
                                   alpha, duration)
      .SetTarget(&group);
}

}  // namespace

InternetChecker& InternetChecker::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject& root = world.CreateUIObject("InternetChecker", parent);
  Rect(root).SetSizeDelta({1242.0f, 2688.0f});
  auto& checker = root.AddComponent<InternetChecker>();

  engine::GameObject& blocker = world.CreateUIObject("BlockScreen", &root.transform());
  Rect(blocker).SetSizeDelta({1242.0f, 2688.0f});
  blocker.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  checker.blockScreen = &blocker.AddComponent<engine::CanvasGroup>();

  engine::GameObject& panel = world.CreateUIObject("Panel", &root.transform());
  Rect(panel).SetSizeDelta({1000.0f, 900.0f});
  panel.AddComponent<engine::Image>();
  checker.panelRoot = &Rect(panel);
  auto title = [&](const char* name, const char* key, const char* text, float y, float size, int lines) {
    engine::GameObject& object = world.CreateUIObject(name, &panel.transform());
    // Height is 1.3 times the font size per line: the message, size 40 on 3 lines, gets 156.
    Rect(object).SetSizeDelta({900.0f, size * 1.3f * static_cast<float>(lines)});
    Rect(object).SetAnchoredPosition({0.0f, y});
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.raycastTarget = false;
    label.shrinkToFit = true;
    label.wordWrap = lines > 1;
    object.AddComponent<Translator>().key = key;
    return &object;
  };
  title("Title", "Internet.title", "No internet", 250.0f, 72.0f, 1);
  title("Message", "Internet.message", "Please check your connection to keep playing", 40.0f, 40.0f, 3);

  engine::GameObject& close = world.CreateUIObject("CloseButton", &panel.transform());
  UiStyles::Set(close, UiStyle::Close);
  Rect(close).SetSizeDelta({360.0f, 140.0f});
  Rect(close).SetAnchoredPosition({0.0f, -300.0f});
  close.AddComponent<engine::Image>();
  checker.closeBtn = &close.AddComponent<engine::Button>();

  // Switched off last, so the popup stays hidden until Show.
  root.SetActive(false);
  return checker;
}

// Input is blocked under the object's name and Hide unblocks it under the same name, so the name
// must not change while the popup is open.
void InternetChecker::Show(std::function<void()> onClose) {
  NavBarEvents::BlockInput.Raise(gameObject().name());
  onCloseAction = std::move(onClose);
  // Puts the panel back at its starting height, since an earlier Hide leaves it at -2500; x is
  // kept.
  if (panelRoot) panelRoot->SetAnchoredPosition({panelRoot->anchoredPosition().x, -1500.0f});
  if (blockScreen) {
    blockScreen->gameObject().SetActive(true);
    blockScreen->SetAlpha(0.0f);
    FadeTo(*blockScreen, 1.0f, 0.3f);
  }
  gameObject().SetActive(true);
  if (closeBtn) {
    // Hidden and shrunk to zero, so that the routine can later grow it from nothing. This must
    // come before the routine starts, because with the network already back it has no frame to
    // wait for.
    closeBtn->gameObject().SetActive(false);
    closeBtn->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  }
  StartRoutine(CheckRoutine());
  if (panelRoot) engine::DoAnchorPosY(*panelRoot, 0.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

engine::Routine InternetChecker::CheckRoutine() {
  while (!platform::Reachability::IsReachable()) co_await engine::NextFrame();
  if (!closeBtn) co_return;
  closeBtn->gameObject().SetActive(true);
  // Added here and removed in Hide, so that repeated showings do not pile up listeners.
  closeBtn->onClick.AddListener([this] { Hide(); }, this);
  engine::DoScale(closeBtn->transform(), 1.0f, 0.3f);
}

void InternetChecker::Hide() {
  NavBarEvents::UnblockInput.Raise(gameObject().name());
  // Keeps a second click during the half-second slide from running Hide again.
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  // Fades only part of the way; the blocker is switched off in `finish`, once the panel has gone.
  if (blockScreen) FadeTo(*blockScreen, 0.7f, 0.5f);
  // The close action runs while the popup is still active, before its objects are switched off. It
  // stays stored until the next Show replaces it.
  auto finish = [this] {
    if (onCloseAction) onCloseAction();
    if (blockScreen) blockScreen->gameObject().SetActive(false);
    gameObject().SetActive(false);
  };
  // With no panel there is no slide to wait for, so closing finishes at once.
  if (!panelRoot) {
    finish();
    return;
  }
  engine::DoAnchorPosY(*panelRoot, -2500.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete(finish);
}

}  // namespace shell

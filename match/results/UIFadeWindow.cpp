/*
 * Wipes a panel over the screen or off it by tweening its height. Both directions share one
 * tweener, so each kills the running wipe before starting its own.
 */
#include "match/results/UIFadeWindow.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "shell/GameSystem.h"

namespace match {

void UIFadeWindow::Awake() {
  canvasScaler = gameObject().GetComponentInParent<engine::Canvas>(true);
  if (!topPanel) return;
  const bool retried = shell::GameSystem::Agent && shell::GameSystem::Agent->IsGameIsRetry;
  if (!retried) {
    topPanel->gameObject().SetActive(false);
    return;
  }
  tweener.Kill();
  // The callback holds its own reference and checks it, since the panel may be gone when the wipe
  // ends.
  const engine::Ref<engine::RectTransform> panel = topPanel;
  tweener = engine::DoSizeDelta(*topPanel, {0, 0}, time).SetEase(engine::Ease::Linear).OnComplete([panel] {
    if (panel) panel->gameObject().SetActive(false);
  });
}

float UIFadeWindow::FullHeight() const {
  // Without a canvas above it, the phone's portrait height the screens are laid out for.
  return canvasScaler ? canvasScaler->referenceResolution.y : 2688.0f;
}

void UIFadeWindow::Open(std::function<void()> onClose) {
  // With nothing to grow, onClose runs at once, so the caller's flow goes on.
  if (!topPanel) {
    if (onClose) onClose();
    return;
  }
  topPanel->gameObject().SetActive(true);
  topPanel->SetSizeDelta({0, 0});
  // An uncovering wipe left running would switch the panel off on completion. At time = 0.5 the
  // cover takes 1 + 0.5 s.
  tweener.Kill();
  tweener = engine::DoSizeDelta(*topPanel, {0, FullHeight()}, time)
                .SetEase(engine::Ease::Linear)
                .SetDelay(2 * time)
                .OnComplete([onClose = std::move(onClose)] {
                  if (onClose) onClose();
                });
}

void UIFadeWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(topPanel);
  map.Remap(canvasScaler);
}

}  // namespace match

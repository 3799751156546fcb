#include "online/ConnectWindow.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "online/MatchmakingManager.h"
#include "shell/SceneServices.h"

namespace online {

void ConnectWindow::Awake() {
  if (cancelBtn)
    cancelBtn->onClick.AddListener([] {
      if (!MatchmakingManager::Instance) return;
      MatchmakingManager::Instance->CancelMatchmaking();
      MatchmakingManager::Instance->SendCancelAnalytics();
    });
  _pattern = shell::SceneServices::Translate("online.connecting_timer");
  StartCountdown();
  if (loading) {
    const engine::Ref<engine::Transform> spinner = loading;
    _spin = world()
                .System<engine::TweenManager>()
                .Value<float>(0, -360, SpinSeconds,
                              [spinner](float angle) {
                                if (spinner) spinner->SetLocalEulerAngles({0, 0, angle});
                              })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
  }
}

void ConnectWindow::StartCountdown() {
  _tween.Kill();
  if (timerText) timerText->gameObject().SetActive(true);
  _shown = -1;
  WriteSeconds(static_cast<int>(CountdownSeconds));
  const engine::Ref<ConnectWindow> self(this);
  _tween = world()
               .System<engine::TweenManager>()
               .Value<float>(CountdownSeconds, 0, CountdownSeconds,
                             [self](float value) {
                               if (self) self->WriteSeconds(static_cast<int>(std::ceil(value)));
                             })
               .SetEase(engine::Ease::Linear)
               .SetIgnoreTimeScale()
               .OnComplete([self] {
                 if (self && self->timerText) self->timerText->gameObject().SetActive(false);
               });
}

void ConnectWindow::WriteSeconds(int seconds) {
  if (seconds == _shown) return;
  _shown = seconds;
  if (timerText) timerText->SetText(engine::TextFormat::Format(_pattern, seconds));
}

void ConnectWindow::OnDestroy() {
  engine::Log::Info("The searching window is being destroyed");
  _tween.Kill();
  _spin.Kill();
  if (cancelBtn) cancelBtn->onClick.RemoveAllListeners();
}

void ConnectWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(loading);
  map.Remap(timerText);
  map.Remap(cancelBtn);
}

}  // namespace online

/*
 * Shows and hides a live-ops screen, either at once or by fading its canvas group, and passes the
 * change on to its child screens. ChangeVisible is the centre: it compares the request with
 * IsVisible, raises the matching event, then sets input and alpha. Init connects those events to
 * the virtual Display and Hide.
 */
#include "progression/liveops/TessivarGameplayUI.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace progression::Tessivar {

void TessivarGameplayUI::Init() {
  if (_isInit) return;
  _isInit = true;
  onDisplay.Subscribe([this] { Display(); }, this);
  onHide.Subscribe([this] { Hide(); }, this);
  for (auto& child : _childrenGameplayUI)
    if (child) child->Init();
}

void TessivarGameplayUI::Display() {
  if (_isInit) Init();
}

bool TessivarGameplayUI::IsVisible() const {
  return gameObject().activeInHierarchy() && (!_cg || _cg->alpha() > 0);
}

void TessivarGameplayUI::OnEnable() {
  if (_displayOnEnable) ChangeVisible(true, false);
}

void TessivarGameplayUI::ChangeVisible(bool visible, bool instant) {
  if (IsVisible() == visible) return;
  if (visible) {
    onDisplay.Raise();
    gameObject().SetActive(true);
  } else {
    onHide.Raise();
  }
  _isVisible = visible;
  if (_cg) {
    _cg->interactable = visible;
    _cg->blocksRaycasts = visible;
    // Stops a fade still running, whose completion could otherwise switch the object off after a
    // new show.
    engine::Tweens::Kill(_cg.Get());
    if (instant) {
      _cg->SetAlpha(visible ? 1.0f : 0.0f);
    } else {
      // Starts from the opposite end, so a show fades from 0 to 1 and a hide from 1 to 0.
      _cg->SetAlpha(visible ? 0.0f : 1.0f);
      const engine::Ref<engine::GameObject> object(&gameObject());
      auto fade = engine::DoFade(*_cg, visible ? 1.0f : 0.0f, FadeSeconds).SetTarget(_cg.Get());
      if (!visible)
        fade.OnComplete([object] {
          // Tested when the fade ends, as the screen may be gone by then.
          if (object) object->SetActive(false);
        });
    }
  } else if (!visible && !instant) {
    gameObject().SetActive(false);
  }
  for (auto& child : _childrenGameplayUI)
    if (child) child->ChangeVisible(visible, instant);
}

void TessivarGameplayUI::OnDestroy() {
  onDisplay.UnsubscribeOwner(this);
  onHide.UnsubscribeOwner(this);
}

void TessivarGameplayUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_cg);
  for (auto& child : _childrenGameplayUI) map.Remap(child);
}

}  // namespace progression::Tessivar

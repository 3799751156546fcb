/*
 * Drives the look and the clicks of one navigation tab. Init records the icon's size and scale and
 * the layout weight as resting values, and SetSelection moves between these and the selected ones,
 * so Init has to come first. A click goes out to NavBarManager::OpenMenu, and ScrollFromTo turns
 * the resulting change of menu into selecting or deselecting the tab. The tooltip timer and the
 * selection animation are each kept in a member, so that a new one can cancel the old.
 */
#include "scene/NavBarButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "scene/NavBarManager.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Localization.h"

namespace scene {
namespace {

using shell::SceneServices;
using shell::ScrollMenuType;

// The layout element's flexible size, harmless once the element is gone.
engine::Tween DoFlexibleSize(engine::LayoutElement& layout, engine::Vector2 to, float duration) {
  const engine::Ref<engine::LayoutElement> target(&layout);
  return engine::Tweens::To<engine::Vector2>(
             [target] {
               return target ? engine::Vector2{target->flexibleWidth, target->flexibleHeight}
                             : engine::Vector2{};
             },
             [target](engine::Vector2 v) {
               if (!target) return;
               target->flexibleWidth = v.x;
               target->flexibleHeight = v.y;
             },
             to, duration)
      .SetTarget(&layout);
}

}  // namespace

// Run this while the tab is unselected: whatever size, scale and weight it has now become the
// values that deselection returns to.
void NavBarButton::Init() {
  _button = gameObject().GetComponent<engine::Button>();
  LockedText = SceneServices::Translate("Navbar.soon");
  _defaultText = SceneServices::Translate(TitleLocalizationKey);
  if (Icon) {
    _defaultIconIconScale = Icon->transform().localScale();
    _defaultIconHeight = Icon->rectTransform()->sizeDelta().y;
  }
  if (Layout) _defaultLayoutWeight = Layout->flexibleWidth;
  if (LockedTooltipPanel) LockedTooltipPanel->SetActive(false);
  // Its title follows every change of language at once.
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  // The owner given as the last argument is what UnsubscribeOwner matches, so a repeated Init
  // leaves one handler, and the destructor can remove it before its this goes stale.
  shell::Localization::languageChanged.Subscribe(
      [this] {
        LockedText = SceneServices::Translate("Navbar.soon");
        _defaultText = SceneServices::Translate(TitleLocalizationKey);
        if (Title) Title->SetText(_isLocked ? LockedText : _defaultText);
      },
      this);
}

void NavBarButton::OnDestroy() { shell::Localization::languageChanged.UnsubscribeOwner(this); }

NavBarButton::~NavBarButton() { shell::Localization::languageChanged.UnsubscribeOwner(this); }

// The lock is tested first, so a locked tab answers with its tooltip and the manager hears
// nothing. A tap on the tab already open is dropped unless CanBeClickedWhenSelected is set; then
// OpenMenu runs again with the same menu as both start and target.
void NavBarButton::OnClick() {
  if (_isLocked) {
    ShowTooltip();
    return;
  }
  NavBarManager* manager = NavBarManager::Instance();
  if (!manager) return;
  if (!CanBeClickedWhenSelected && manager->CurrentMenuType == ScrollMenuType) return;
  manager->OpenMenu(ScrollMenuType);
}

// The old timer is killed so that it cannot hide the new tooltip early. With taps at 0 and 2
// seconds the tooltip goes at 5 seconds, where the first timer would have taken it away at 3.
void NavBarButton::ShowTooltip() {
  _lockedTween.Kill();
  if (!LockedTooltipPanel) return;
  // Switching it off first makes the activation happen again even if the tooltip is already
  // showing.
  LockedTooltipPanel->SetActive(false);
  LockedTooltipPanel->SetActive(true);
  const engine::Ref<engine::GameObject> tooltip = LockedTooltipPanel;
  // Real time: the tooltip also goes away while the game is paused.
  _lockedTween = engine::Tweens::DelayedCall(
      TooltipSeconds,
      [tooltip] {
        if (tooltip) tooltip->SetActive(false);
      },
      true);
}

// Arrival is tested before departure, so a move from this tab to itself ends selected. Coming from
// None there is no earlier state to animate from, and the look is set at once. Tabs at neither end
// of the move keep their selection.
void NavBarButton::ScrollFromTo(shell::ScrollMenuType from, shell::ScrollMenuType to) {
  // A tooltip belongs to the screen it was asked on.
  _lockedTween.Kill();
  if (LockedTooltipPanel) LockedTooltipPanel->SetActive(false);
  if (to == ScrollMenuType) {
    SetSelection(true, from != shell::ScrollMenuType::None);
  } else if (from == ScrollMenuType) {
    SetSelection(false, true);
  }
}

// Targets come from the stored resting values and not from the current size, so an animation cut
// off halfway still leads to exact end values. The running sequence is killed first, or two would
// write to the same icon.
void NavBarButton::SetSelection(bool selected, bool animated) {
  _sequence.Kill();
  const float height = selected ? SelectedIconHeight : _defaultIconHeight;
  const engine::Vector3 scale =
      selected ? _defaultIconIconScale * SelectedIconScaleMultiply : _defaultIconIconScale;
  const float weight = selected ? SelectedLayoutWeight : _defaultLayoutWeight;
  if (SelectedPanel) SelectedPanel->SetActive(selected);
  if (selected) engine::Log::Info(gameObject().name() + "Selected");
  if (!animated) {
    if (Icon) {
      engine::RectTransform& rect = *Icon->rectTransform();
      rect.SetSizeDelta({rect.sizeDelta().x, height});
      Icon->transform().SetLocalScale(scale);
    }
    if (Layout) Layout->flexibleWidth = weight;
    return;
  }
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  if (Icon) {
    engine::RectTransform& rect = *Icon->rectTransform();
    sequence.Join(engine::DoSizeDelta(rect, {rect.sizeDelta().x, height}, SelectionSeconds)
                      .SetEase(engine::Ease::OutQuad));
    sequence.Join(engine::DoScale(Icon->transform(), scale, SelectionSeconds).SetEase(engine::Ease::OutQuad));
  }
  if (Layout) {
    sequence.Join(DoFlexibleSize(*Layout, {weight, 1}, SelectionSeconds).SetEase(engine::Ease::OutQuad));
  }
  _sequence = sequence;
}

// Unlike a lock, this makes the button itself ignore taps, so a blocked tab does not even show its
// tooltip.
void NavBarButton::SetBlocked(bool blocked) {
  if (_button) _button->SetInteractable(!blocked);
}

// LockedByDefault wins over the argument: SetLocked(false) leaves such a tab locked. The texts
// come from Init, so a call before it would show the untranslated defaults.
void NavBarButton::SetLocked(bool locked) {
  _isLocked = locked || LockedByDefault;
  if (LockedPanel) LockedPanel->SetActive(_isLocked);
  if (AvailablePanel) AvailablePanel->SetActive(!_isLocked);
  if (Title) Title->SetText(_isLocked ? LockedText : _defaultText);
}

void NavBarButton::SetNotification(bool enable) {
  if (Notification) Notification->SetActive(enable);
}

}  // namespace scene

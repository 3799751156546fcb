/*
 * Holds what one tab needs: public settings filled in by the code that builds the bar, and private
 * state taken over by Init. The settings have to be in place before Init, which reads the title
 * key and measures the icon and layout.
 */
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "shell/ScrollMenuType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class LayoutElement;
}  // namespace engine

namespace scene {

// One tab of the navigation bar.
class NavBarButton : public engine::Component {
 public:
  // A button destroyed without its OnDestroy (its world torn down before it woke)
  // still leaves the language event.
  ~NavBarButton() override;
  shell::ScrollMenuType ScrollMenuType = shell::ScrollMenuType::None;
  bool CanBeClickedWhenSelected = false;
  // Init replaces this with the translated text, and each change of language does so again.
  std::string LockedText = "SOON";
  bool LockedByDefault = false;
  // Must be set for a tab with an Icon, as selecting it with the default 0 would shrink the icon
  // to no height; NavBarManager::Build uses 160.
  float SelectedIconHeight = 0;
  float SelectedIconScaleMultiply = 1;
  float SelectedLayoutWeight = 5;
  engine::Ref<engine::LayoutElement> Layout;
  engine::Ref<engine::GameObject> SelectedPanel;
  engine::Ref<engine::GameObject> LockedPanel;
  engine::Ref<engine::GameObject> AvailablePanel;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> Notification;
  engine::Ref<engine::GameObject> LockedTooltipPanel;
  engine::Ref<engine::Label> LockedTooltipText;
  engine::Ref<engine::Label> Title;
  std::string TitleLocalizationKey;

  static constexpr float TooltipSeconds = 3.0f;  // real time
  static constexpr float SelectionSeconds = 0.25f;

  void Init();
  void OnDestroy() override;
  void OnClick();
  void ScrollFromTo(shell::ScrollMenuType from, shell::ScrollMenuType to);
  void SetSelection(bool selected, bool animated);
  void SetBlocked(bool blocked);
  void SetLocked(bool locked);
  void SetNotification(bool enable);
  bool IsLocked() const { return _isLocked; }

 private:
  void ShowTooltip();

  engine::Ref<engine::Button> _button;
  // The resting look, measured by Init; the values here are mere placeholders until then.
  float _defaultIconHeight = 0;
  engine::Vector3 _defaultIconIconScale{1, 1, 1};
  float _defaultLayoutWeight = 1;
  std::string _defaultText;
  bool _isLocked = false;
  // The pending call that hides the tooltip, cancelled by a new locked tap or by any scroll.
  engine::Tween _lockedTween;
  engine::Tween _sequence;
};

}  // namespace scene

#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace economy {

// The shop panel that slides in from the right. One opening at a time: its
// close action runs once, when it closes, before the panel slides out; a
// close action (or anyone) that opens the shop again during the slide-out
// keeps it open.
//
// Opened with its close button (from a panel, a counter, a match screen), the
// shop draws over every screen that is up; opened from the navigation bar
// (no close button) it stays under the bar, its way out.
class ShopMgr : public engine::Component {
 public:
  static inline ShopMgr* Agent = nullptr;

  engine::Ref<engine::RectTransform> shopPanel;
  engine::Ref<engine::GameObject> closeButton;

  static constexpr float HiddenX = 1600;
  // Canvases from this order up are overlays (piggy bank, purchase wait, SDK
  // screens) that stay over the shop.
  static constexpr int OverlayOrder = 800;
  static constexpr float SlideSeconds = 0.5f;

  void Init();
  void ShowShop(std::function<void()> onClose, bool needToShowCloseBtn);
  void HideShop(bool needToOpenMainMenu);
  bool IsOpen() const { return _isOpen; }
  bool HasCloseAction() const { return static_cast<bool>(_onClose); }

  void OnDestroy() override;

 private:
  void DrawAboveScreens(bool above);

  bool _isOpen = false;
  std::function<void()> _onClose;
  engine::Tween _slide;
  engine::EventToken _closeClick = 0;
};

}  // namespace economy

#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace economy {

// The shop panel that slides in from the right.
class ShopMgr : public engine::Component {
 public:
  static inline ShopMgr* Agent = nullptr;

  engine::Ref<engine::RectTransform> shopPanel;
  engine::Ref<engine::GameObject> closeButton;

  static constexpr float HiddenX = 1600;
  static constexpr float SlideSeconds = 0.5f;

  void Init();
  void ShowShop(std::function<void()> onClose, bool needToShowCloseBtn);
  void HideShop(bool needToOpenMainMenu);
  bool IsOpen() const { return _isOpen; }

  void OnDestroy() override;

 private:
  bool _isOpen = false;
  std::function<void()> _onClose;
  engine::Tween _slide;
};

}  // namespace economy

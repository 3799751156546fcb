#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace progression {

// The ring-set offer of the ring store. It is never put on screen yet: TryShow
// answers at once. A purchase grants its set of GOLD rings onto the gold spare
// spots, then the popup drops away (0.2 s) and calls back once.
class HandCustomizationStoreUpgradePopup : public engine::Component {
 public:
  static constexpr float CloseSeconds = 0.2f;
  static constexpr float RestY = 100.0f;
  static constexpr float GoneY = -2100.0f;

  engine::Ref<engine::Image> Background;
  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::Button> CloseButton;
  float _closeTl = 0.0f;
  std::string productId;
  // 0 the full set (six rings), 1 the cheap set (three).
  int ringsSet = 0;

  void Init();
  void TryShow(std::function<void()> onClose);
  void HandlePurchase();
  void HandleClose();
  void HandleBuy() {}
  bool IsClosing() const { return _closing; }

  void Awake() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Close();
  std::function<void()> _onClose;
  bool _closing = false;
};

}  // namespace progression

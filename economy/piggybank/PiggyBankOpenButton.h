#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace economy {

class PiggyBankManager;

// A button with the bank's fill gauge and a badge while it is full. It
// switches itself off whenever it is shown: the panel is reached through
// PiggyBankManager::ShowPiggyBankUI.
class PiggyBankOpenButton : public engine::Component {
 public:
  static constexpr float FillSeconds = 0.3f;

  engine::Ref<PiggyBankManager> manager;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::GameObject> notification;

  void Init();
  void UpdateFill(int coins);

  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace economy

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace shell {

// The settings panel: sound and vibration switches, the privacy button, the
// language menu and a close button. A new copy is made each time it opens
// and destroyed when it closes.
class SettingsMenu : public engine::Component {
 public:
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::GameObject> restoreBtn;
  engine::Ref<engine::GameObject> signInBtn;
  engine::Ref<engine::Button> closeSettingsButton;
  engine::Ref<engine::Button> toggleSoundButton;
  engine::Ref<engine::Button> toggleHapticButton;
  engine::Ref<engine::GameObject> soundEnabledImage;
  engine::Ref<engine::GameObject> soundDisabledImage;
  engine::Ref<engine::GameObject> hapticEnabledImage;
  engine::Ref<engine::GameObject> hapticDisabledImage;

  // The panel's template, built inactive under `parent`.
  static engine::GameObject& BuildTemplate(engine::World& world, engine::Transform* parent);

  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

  void Close();
  void HandleSoundToggle();
  void HandleHapticToggle();

 private:
  void RefreshPictures();
};

}  // namespace shell

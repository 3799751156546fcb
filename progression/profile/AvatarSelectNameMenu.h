#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace progression::AvatarSelector {

// Asks for the display name the first time the profile opens. Saving an empty
// field does nothing; a name is kept without control characters and at most
// sixteen letters long, then the profile screen opens.
class AvatarSelectNameMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> saveBtn;
  engine::Ref<engine::InputField> nameInput;

  void Show();
  void Hide();
  void Save();
};

}  // namespace progression::AvatarSelector

#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace progression {

// The first-run choice of the player's character, asked once per install.
class CharacterSelectionMgr : public engine::Component {
 public:
  static constexpr const char* GenderIdPref = "GenderIdPref";
  static constexpr float ChooseSeconds = 0.4f;
  static constexpr const char* Waving = "Waving";
  static constexpr const char* FiguresName = "CharacterFigures";

  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::Button> manButton;
  engine::Ref<engine::Button> womanButton;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::GameObject> manV2;
  engine::Ref<engine::GameObject> womanV2;
  engine::Ref<engine::GameObject> Container1;
  engine::Ref<engine::GameObject> Container2;

  // The choice's screen under `canvas`, switched off: the two buttons, the
  // start button and the two waving characters.
  static CharacterSelectionMgr& Build(engine::World& world, engine::Transform& canvas);

  static int GetGenderId();

  void Init(std::function<void()> onSelection);
  void SelectGender(int genderId);
  void StartGame();

  void Awake() override;

 private:
  std::function<void()> _onSelection;
};

}  // namespace progression

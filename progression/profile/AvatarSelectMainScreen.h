#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace engine

namespace progression::LavaChallenge::PlayerIcon {
struct PlayerIcons;
}

namespace progression::AvatarSelector {

// The profile screen: the chosen avatar in its frame, the name, the player's level,
// net worth, share of won matches and completed puzzles, and a toggle per avatar
// and per frame. A toggle turned on saves its picture at once (through the events).
class AvatarSelectMainScreen : public engine::Component {
 public:
  static constexpr int AvatarColumns = 6;
  static constexpr float ToggleStep = 175;

  engine::Ref<engine::Label> playerName;
  const LavaChallenge::PlayerIcon::PlayerIcons* PlayerIcons = nullptr;  // the shipped tables when unset
  engine::Ref<engine::Image> playerIcon;
  engine::Ref<engine::Image> frameIcon;
  engine::Ref<engine::Button> saveBtn;
  engine::Ref<engine::Transform> iconParent;
  engine::Ref<engine::GameObject> avatarIcon;
  engine::Ref<engine::Transform> frameParent;
  engine::Ref<engine::GameObject> frameIconObj;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> moneyText;
  engine::Ref<engine::Label> winPercentText;
  engine::Ref<engine::Label> totalPuzzlesCollected;

  void Init();
  void Show();
  void Hide();
  void OnAvatarSelected(int index);
  void OnFrameSelected(int index);
  void OnNameSelected(const std::string& name);

  void OnDestroy() override;

 private:
  const LavaChallenge::PlayerIcon::PlayerIcons& Icons() const;
  void BuildToggles();

  bool _built = false;
  engine::EventToken _name = 0;
  engine::EventToken _avatar = 0;
  engine::EventToken _frame = 0;
};

}  // namespace progression::AvatarSelector

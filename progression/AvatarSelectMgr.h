#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace progression::AvatarSelector {
class AvatarSelectButton;
class AvatarSelectMainScreen;
class AvatarSelectNameMenu;
}  // namespace progression::AvatarSelector

namespace progression {

// The player's profile: avatar, frame and name, saved as soon as they are chosen,
// and the button, screen and name menu that show them. The views follow the
// static events; the manager saves what they announce.
class AvatarSelectMgr : public engine::Component {
 public:
  static constexpr const char* SelectedAvatarKey = "SelectedAvatar";
  static constexpr const char* SelectedFrameKey = "SelectedFrame";
  static constexpr const char* SelectedNameKey = "SelectedName";
  // The navigation bar's block while the profile is open.
  static constexpr const char* BlockSource = "avatarSelect";

  static inline engine::Event<int> OnAvatarSelected;
  static inline engine::Event<int> OnFrameSelected;
  static inline engine::Event<const std::string&> OnNameSelected;
  static inline engine::Event<> OnOpenAvatarMenu;

  engine::Ref<AvatarSelector::AvatarSelectButton> avatarSelectButton;
  engine::Ref<AvatarSelector::AvatarSelectNameMenu> avatarSelectNameMenu;
  engine::Ref<AvatarSelector::AvatarSelectMainScreen> avatarSelectMainScreen;

  // The profile screen and name menu under `canvas`, switched off, and the profile
  // button on `buttonParent` (the money room's widgets), with the manager on `host`.
  static AvatarSelectMgr& Build(engine::World& world, engine::Transform& host, engine::Transform& canvas,
                                engine::Transform& buttonParent);

  // Saved indexes, held inside the shipped picture tables (-1: none chosen).
  static int GetSelectedAvatar();
  static int GetSelectedFrame();
  static std::string GetSelectedName();

  // Wires the views and replays the saved choices to them.
  void Init();
  void OpenAvatarMenu();
  void AvatarSelected(int index);
  void FrameSelected(int index);
  void NameSelected(const std::string& name);

  void OnDestroy() override;

 private:
  engine::EventToken _open = 0;
  engine::EventToken _name = 0;
  engine::EventToken _avatar = 0;
  engine::EventToken _frame = 0;
};

}  // namespace progression

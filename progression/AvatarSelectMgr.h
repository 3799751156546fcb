#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace progression {

// The player's profile choices: avatar, frame and name.
class AvatarSelectMgr : public engine::Component {
 public:
  static constexpr const char* SelectedAvatarKey = "SelectedAvatar";
  static constexpr const char* SelectedFrameKey = "SelectedFrame";
  static constexpr const char* SelectedNameKey = "SelectedName";

  static inline engine::Event<int> OnAvatarSelected;
  static inline engine::Event<int> OnFrameSelected;
  static inline engine::Event<const std::string&> OnNameSelected;
  static inline engine::Event<> OnOpenAvatarMenu;

  static int GetSelectedAvatar();
  static int GetSelectedFrame();
  static std::string GetSelectedName();

  // Replays the saved choices to their listeners.
  void Init();
};

}  // namespace progression

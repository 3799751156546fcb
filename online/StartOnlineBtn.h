#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class Label;
}  // namespace engine

namespace online {

// The money room's way into online play: locked below level 5, with the player's
// win streak and rating, and a shine until online play is first opened.
class StartOnlineBtn : public engine::Component {
 public:
  static constexpr const char* FirstOnlineMatchPlayedKey = "FirstOnlineMatchPlayed";

  engine::Ref<engine::Button> thisButton;
  engine::Ref<engine::GameObject> matchMakingHud;
  engine::Ref<engine::GameObject> lockedPart;
  engine::Ref<engine::GameObject> unlockedPart;
  engine::Ref<engine::GameObject> streak;
  engine::Ref<engine::Label> streakCountText;
  engine::Ref<engine::GameObject> shineEffect;
  engine::Ref<engine::Label> ratingName;
  engine::Ref<engine::Label> unlockText;

  void Show();
  void Hide();
  void TryOpenOnline();
  static bool FirstMatchPlayed();
  static void SetFirstMatchPlayed();

  // The unlock message and the rating's name, in the current language; written again on every
  // change of language.
  void WriteTexts();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  ~StartOnlineBtn() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online

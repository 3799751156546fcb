#pragma once

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "match/avatar/PlayerRightHand.h"

namespace match {

// The figure of a seat at the table: the human seat shows its hands only,
// the bot seat a seated body whose right arm reaches its hand. The slap
// sequences drive its reactions.
class PlayerAvatar : public engine::Component {
 public:
  engine::Ref<match::PlayerRightHand> PlayerRightHand;
  // The body variant in use and its head (the slaps turn the one and redden
  // the other).
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::SkinnedMeshRenderer> head;
  int CharacterId = 0;

  void InitMainPlayer();
  void InitBotPlayer();
  bool IsFemale() const { return false; }
  void AddSlapParticles() {}
  void AnimateRedness(float mx) { _redness = mx; }
  void Fall() {}
  void Shake() {}
  void Unshake() {}
  void Spat() {}
  void Laugh() {}

  float Redness() const { return _redness; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  float _redness = 0.0f;
};

}  // namespace match

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/avatar/BodyConnector.h"
#include "match/avatar/PlayerAvatarColors.h"
#include "match/avatar/PlayerRightHand.h"

namespace match {

class AvatarEmote;

// The figure of a seat at the table, in the figure's own frame (+z toward the
// board, +x its right): the human seat shows its two hands only, the bot seat
// a seated body whose right arm stretches to its hand. The slap sequences
// drive its reactions, each a body state the figure holds until told
// otherwise:
//   idle -> shaking (until Unshake) | falling (tips back and stays)
//        | spat (one nod forward) | laughing (bobs a moment)
// and the face: redness of the head, the cheeks and anger (AvatarEmote).
class PlayerAvatar : public engine::Component {
 public:
  static constexpr const char* IsFalling = "IsFalling";
  static constexpr const char* IsShaking = "IsShaking";
  static constexpr const char* IsSpat = "IsSpat";
  static constexpr const char* IsLaughing = "IsLaughing";
  static constexpr const char* IdleState = "Idle";
  static constexpr const char* HeadName = "Head";
  static constexpr float kRednessTime = 0.3f;
  // The skin a seat wears until the hand customisation dresses it.
  static constexpr engine::Color kDefaultSkin{0.93f, 0.76f, 0.64f, 1.0f};

  engine::Ref<engine::Transform> RightHandTarget;
  engine::Ref<BodyConnector> leftBodyConnector;
  engine::Ref<BodyConnector> rightBodyConnector;
  engine::Ref<engine::MeshRenderer> shirtRenderer;
  engine::Ref<match::PlayerAvatarColors> PlayerAvatarColors;
  engine::Ref<engine::GameObject> LeftHandContainerLegacy;
  engine::Ref<engine::MeshRenderer> leftHandMesh;
  engine::Ref<match::PlayerRightHand> PlayerRightHand;
  engine::Ref<engine::MeshRenderer> rightHandMesh;
  engine::Ref<engine::MeshRenderer> leftHandMeshMale;
  engine::Ref<engine::MeshRenderer> rightHandMeshMale;
  engine::Ref<engine::MeshRenderer> leftHandMeshFemale;
  engine::Ref<engine::MeshRenderer> rightHandMeshFemale;
  // The body variant in use; its name tells the figure's sex.
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::SkinnedMeshRenderer> head;
  std::vector<engine::Ref<engine::GameObject>> bodies;
  std::vector<engine::Ref<engine::Transform>> bodiesRightArmTargets;
  std::vector<engine::Ref<engine::GameObject>> bodiesRightArmConnectors;
  std::vector<engine::Vector3> rightHandOffsets;
  engine::Ref<engine::ParticleSystem> SlapParticles;
  int CharacterId = 0;
  engine::Color CharacterColor = engine::Color::white();

  // A figure under `parent`: two hands for the human seat, a seated body with
  // its right arm and hand for any other.
  static PlayerAvatar& Build(engine::World& world, engine::Transform* parent, const std::string& name,
                             bool seatedBody);
  static std::shared_ptr<const engine::AnimatorController> BodyController();
  static const std::shared_ptr<engine::Material>& DefaultHandsMaterial();
  // The skin colour moved 0.2 toward opaque white (white itself when nearer).
  static engine::Color NailColor(engine::Color skin);

  void InitMainPlayer();
  void InitBotPlayer();
  bool IsFemale() const;
  // Dresses both hands and the body's skin parts in `color`; the right hand
  // takes `material` (a default skin without one).
  void SetHandsMaterial(const std::shared_ptr<engine::Material>& material, engine::Color color, bool isBot);
  void AddSlapParticles();
  // The head reddens toward red by `mx` of the way over 0.3 s, from the
  // colour it has now: repeated calls add up.
  void AnimateRedness(float mx);
  void Fall();
  void Shake();
  void Unshake();
  void Spat();
  void Laugh();

  AvatarEmote* Emote() const;
  engine::Animator* BodyAnimator() const;
  // The strength of the last reddening asked for.
  float Redness() const { return _redness; }

  void Awake() override;
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetBodyFlag(const char* parameter, bool value);
  engine::Routine Redden(float mx);
  engine::Routine Expire(engine::Ref<engine::GameObject> object, float seconds);
  void PoseBody();

  float _redness = 0.0f;
  float _clock = 0.0f;
  float _fallSince = -1.0f;
  float _spatSince = -1.0f;
  float _laughSince = -1.0f;
  engine::RoutineHandle _reddening;
};

}  // namespace match

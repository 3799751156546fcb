/*
 * Plays a series of five alternating slaps under a changed time scale. Run lifts the hand, moves
 * it to the starting side, awaits AnimateSlap once per hit, then restores the time scale, starts
 * the final animation and brings hand and body back. Since the character can vanish during a wait,
 * both routines follow it through a Ref and test that again after waiting.
 */
#include "match/slaps/MegaSlap.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "match/Player.h"
#include "match/avatar/AvatarEmote.h"
#include "match/slaps/FinalCharacterMgr.h"
#include "shell/sound/SoundsMgr.h"

namespace match {
namespace {

// The two hand poses differ only in the y angle, 10 against -10 degrees; a forward hit goes from
// the first to the second.
const engine::Quaternion kBeforeHit = engine::Quaternion::Euler(-10.0f, 10.0f, -90.0f);
const engine::Quaternion kAfterHit = engine::Quaternion::Euler(-10.0f, -10.0f, -90.0f);
const engine::Quaternion kTurnedBody = engine::Quaternion::Euler(0.0f, 180.0f, -5.0f);

}  // namespace

engine::Routine MegaSlap::Run(Player& slapper, FinalCharacterMgr& character, int slapLevel) {
  if (!slapper.PlayerRightHand) co_return;
  const engine::Ref<FinalCharacterMgr> target(&character);
  engine::Transform& hand = slapper.PlayerRightHand->transform();
  const float timeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(kTimeScale);
  const engine::Vector3 restPosition = slapper.HandInitialPosition();
  const engine::Quaternion restRotation = engine::Quaternion::Euler(slapper.HandInitialRotationAngles());
  const engine::Quaternion body = character.transform().localRotation();
  const engine::Vector3 c = character.transform().position();
  const engine::Vector3 near = c + engine::Vector3{4.0f, 41.5f, -5.0f};
  const engine::Vector3 far = c + engine::Vector3{-7.0f, 41.5f, -5.0f};

  engine::DoMove(hand, c + engine::Vector3{3.0f, 41.5f, -5.0f}, kRiseTime).SetEase(engine::Ease::InOutSine);
  engine::DoRotateQuaternion(hand, kBeforeHit, kRiseTime).SetEase(engine::Ease::InOutSine);
  if (engine::Camera* camera = engine::Camera::main()) {
    const engine::Quaternion up =
        camera->transform().rotation() * engine::Quaternion::Euler(-30.0f, 0.0f, 0.0f);
    engine::DoRotateQuaternion(camera->transform(), up, kRiseTime).SetEase(engine::Ease::InOutSine);
  }
  // The waits match the tween lengths, so the next move of the hand starts when the last one is
  // due to be over.
  co_await engine::Wait(kRiseTime);
  co_await engine::Wait(kPause);
  engine::DoMove(hand, near, kDropTime).SetEase(engine::Ease::OutQuad);
  co_await engine::Wait(kDropTime);

  // Hits 0, 2 and 4 go from near to far, 1 and 3 back, and each starts from the pose the one
  // before was heading for. An odd number leaves the body turned, which is why it is rotated back
  // at the end.
  for (int hit = 0; hit < 5 && target; ++hit) {
    const bool forward = hit % 2 == 0;
    if (forward)
      co_await AnimateSlap(hand, *target, near, far, kBeforeHit, kAfterHit, body, kTurnedBody, true);
    else
      co_await AnimateSlap(hand, *target, far, near, kAfterHit, kBeforeHit, kTurnedBody, body, false);
  }
  // Comes before the target test, so that the scale is restored even when the character is gone.
  engine::Time::SetTimeScale(timeScale);
  if (!target) co_return;
  target->PlayFinalAnimation(slapLevel);

  engine::DoMove(hand, restPosition, kReturnTime);
  engine::DoRotateQuaternion(hand, restRotation, kReturnTime);
  engine::DoLocalRotateQuaternion(target->transform(), body, kReturnTime);
  co_await engine::Wait(kReturnTime);
  hand.SetPosition(restPosition);
  hand.SetRotation(restRotation);
  if (target) target->transform().SetLocalRotation(body);
}

// The poses come by value, so the coroutine frame keeps its own copies across the waits.
engine::Routine MegaSlap::AnimateSlap(engine::Transform& hand, FinalCharacterMgr& character,
                                      engine::Vector3 from, engine::Vector3 to,
                                      engine::Quaternion fromRotation, engine::Quaternion toRotation,
                                      engine::Quaternion fromBody, engine::Quaternion toBody, bool isLeft) {
  const engine::Ref<FinalCharacterMgr> target(&character);
  bool reacted = false;
  bool rang = false;
  for (float elapsed = 0.0f; elapsed < kHitTime && target; elapsed += engine::Time::deltaTime()) {
    const float t = elapsed / kHitTime;
    // The flags let each effect run once per hit: the face reacts after a tenth of the hit, sound
    // and redness follow after three tenths.
    if (t > 0.1f && !reacted) {
      reacted = true;
      engine::SkinnedMeshRenderer* head = target->GetHead();
      if (auto* emote = head ? head->GetComponent<AvatarEmote>() : nullptr) {
        if (isLeft)
          emote->AnimateSlapLeft();
        else
          emote->AnimateSlapRight();
        target->AddSlapParticles();
      }
    }
    if (t > 0.3f && !rang) {
      rang = true;
      if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlaySlapSound();
      target->AnimateRedness(0.1f);
    }
    hand.SetPosition(engine::Vector3::Lerp(from, to, t));
    hand.SetRotation(engine::Quaternion::Slerp(fromRotation, toRotation, t));
    // A forward hit leaves the body still until t = 0.3, when the sound is due, then fits the
    // whole turn into the rest: t = 0.65 gives 0.5. A return hit turns it from the start.
    const float turn = isLeft ? std::clamp((t - 0.3f) / 0.7f, 0.0f, 1.0f) : t;
    target->transform().SetLocalRotation(engine::Quaternion::Slerp(fromBody, toBody, turn));
    co_await engine::NextFrame();
  }
}

}  // namespace match

/*
 * Plays one slap from its plan, frame by frame. Play first captures the hand, body and camera,
 * then runs the phases in order, each giving Phase a function that sets the pose for a t between 0
 * and 1. Poses are blended between captured or planned values, not from the present pose, so
 * errors do not add up over the frames. Hand, body and camera may each be absent: their moves are
 * then skipped while the timing stays the same.
 */
#include "match/slaps/SlapSequence.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "match/Player.h"
#include "match/avatar/AvatarEmote.h"
#include "match/avatar/PlayerAvatar.h"
#include "match/avatar/PlayerRightHand.h"
#include "shell/sound/SoundsMgr.h"

namespace match {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Both marks are fractions of a hit, not seconds: a 0.3 s hit reacts past 0.03 s and sounds past
// 0.09 s, a 0.15 s hit in half that time.
constexpr float kReactAt = 0.1f;
constexpr float kSoundAt = 0.3f;

// The part of a hit after the sound: the struck body turns and the camera
// closes in over it.
float AfterSound(float t) { return engine::Mathf::Clamp01((t - kSoundAt) / (1.0f - kSoundAt)); }

// The slapped body, or the figure itself where it has none (the human seat
// shows only its hands), or the seat.
const engine::Transform& Figure(const Player& seat) {
  if (const PlayerAvatar* avatar = seat.PlayerAvatar.Get()) {
    if (const engine::GameObject* body = avatar->body.Get()) return body->transform();
    return avatar->transform();
  }
  return seat.transform();
}

}  // namespace

SlapSequence::SlapSequence(Player& slapper, Player& opponent, SlapPlan plan, Action onSlap)
    : slapper_(&slapper), opponent_(&opponent), plan_(std::move(plan)), onSlap_(std::move(onSlap)) {}

bool SlapSequence::OnPlayerSide(const Player& seat) { return Figure(seat).position().z < 0.0f; }

// The sequence is taken by value so that it lives in this coroutine's frame. The phase functions
// capture `this`, which would dangle if the caller's object were used.
engine::Routine SlapSequence::Run(SlapSequence sequence) { co_await sequence.Play(); }

engine::Routine SlapSequence::Play() {
  if (!slapper_ || !opponent_) co_return;
  // Leaving before Capture means nothing has moved and the callback is not called.
  if (plan_.playerSideOnly && !OnPlayerSide(*slapper_)) co_return;
  Capture();

  co_await Phase(plan_.approachTime, [this](float t) {
    PlaceHand(Vector3::Lerp(handRest_, geometry_.pre, t),
              Quaternion::Lerp(handRestRotation_, geometry_.handPre, t));
    if (camera_) camera_->SetLocalRotation(Quaternion::Lerp(cameraStartRotation_, cameraSlapRotation_, t));
  });
  // Phase ends without posing t = 1, so the final turns are set here. The hand's exact position
  // follows with the first pose of the wind-up.
  if (hand_) hand_->SetLocalRotation(geometry_.handPre);
  if (camera_) camera_->SetLocalRotation(cameraSlapRotation_);
  if (onSlap_) onSlap_();

  co_await engine::Wait(plan_.pauseTime);
  co_await Phase(plan_.windUpTime, [this](float t) {
    PlaceHand(Vector3::Lerp(geometry_.pre, geometry_.hit, t), geometry_.handPre);
  });
  // An empty reaction list strikes nothing and goes straight on to the finale.
  for (int i = 0; i < static_cast<int>(plan_.leftReactions.size()); ++i) co_await Hit(i);
  Finale();

  co_await Phase(plan_.returnTime, [this](float t) { ReturnPose(t); });
  Rest();
  if (plan_.unshakeAfter < 0.0f) co_return;
  co_await engine::Wait(plan_.unshakeAfter);
  // The avatar is fetched anew after the wait instead of being held across it.
  if (PlayerAvatar* avatar = Target()) avatar->Unshake();
}

// Poses at once, then once a frame until t reaches 1. At 60 frames per second a 0.3 s phase adds
// 1/18 a frame, so the last pose is near 17/18 and the caller must set the end pose where it
// matters. A duration of 0 poses once at t = 0 and ends on the next frame, without a division by
// zero.
engine::Routine SlapSequence::Phase(float duration, std::function<void(float)> pose) {
  float t = 0.0f;
  pose(t);
  for (;;) {
    co_await engine::NextFrame();
    t += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
    if (t >= 1.0f) co_return;
    pose(t);
  }
}

engine::Routine SlapSequence::Hit(int index) {
  // Both marks are cleared for each hit; otherwise the second and later hits would be silent and
  // without a reaction.
  reacted_ = false;
  sounded_ = false;
  co_await Phase(plan_.hitTime, [this, index](float t) { HitPose(index, t); });
  // A frame long enough to pass over the hit still slaps.
  if (!reacted_) React(index);
  if (!sounded_) Sound();
}

void SlapSequence::Capture() {
  if (PlayerRightHand* hand = slapper_->PlayerRightHand.Get()) {
    hand_ = &hand->transform();
    handRest_ = hand_->position();
    handRestRotation_ = hand_->localRotation();
  }
  const engine::Transform& figure = Figure(*opponent_);
  geometry_ = SlapGeometry::For(plan_.form, figure.position());
  // A figure without a body still gives the slap its origin, but then there is nothing to turn and
  // TurnBody does nothing.
  if (const PlayerAvatar* avatar = opponent_->PlayerAvatar.Get(); avatar && avatar->body) {
    body_ = &avatar->body->transform();
    bodyStart_ = body_->localRotation();
  }
  if (engine::Camera* camera = engine::Camera::main()) {
    camera_ = &camera->transform();
    cameraStart_ = camera_->position();
    cameraStartRotation_ = camera_->localRotation();
    // Shift and turn are relative to where the camera stands now, so a sequence that begins in a
    // kept slap view adds to that view.
    cameraSlap_ = cameraStart_ + plan_.cameraShift;
    cameraSlapRotation_ = cameraStartRotation_ * Quaternion::Euler(plan_.cameraTurn);
  }
}

void SlapSequence::HitPose(int index, float t) {
  // Even hits swing from `hit` to `follow`, odd ones back again, so each hit starts where the one
  // before it ended.
  const bool forward = index % 2 == 0;
  const Vector3 from = forward ? geometry_.hit : geometry_.follow;
  const Vector3 to = forward ? geometry_.follow : geometry_.hit;
  const Quaternion fromRotation = forward ? geometry_.handPre : geometry_.handPost;
  const Quaternion toRotation = forward ? geometry_.handPost : geometry_.handPre;
  if (t > kReactAt && !reacted_) React(index);
  if (t > kSoundAt && !sounded_) Sound();
  PlaceHand(Vector3::Lerp(from, to, t), Quaternion::Lerp(fromRotation, toRotation, t));
  // A backhand brings the body back from its first frame, while a forward hit turns it after the
  // sound: at t = 0.65, AfterSound gives 0.35 / 0.7 = 0.5, half the turn.
  if (!forward)
    TurnBody(Quaternion::Lerp(geometry_.bodyHit, bodyStart_, t));
  else if (t > kSoundAt)
    TurnBody(Quaternion::Lerp(bodyStart_, geometry_.bodyHit, AfterSound(t)));
  // The move starts from the camera's first position on each hit. The one plan with a shift, the
  // bot's single slap, has one hit.
  if (camera_ && t > kSoundAt) camera_->SetPosition(Vector3::Lerp(cameraStart_, cameraSlap_, AfterSound(t)));
}

void SlapSequence::React(int index) {
  // Marked before the checks below, so a missing avatar or emote is not looked up again on every
  // later frame of the hit.
  reacted_ = true;
  PlayerAvatar* avatar = Target();
  if (!avatar || !avatar->head) return;
  auto* emote = avatar->head->gameObject().GetComponent<AvatarEmote>();
  if (!emote) return;
  if (plan_.leftReactions[static_cast<std::size_t>(index)])
    emote->AnimateSlapLeft();
  else
    emote->AnimateSlapRight();
  // Reached only with an emote present: a figure whose face cannot react throws no particles
  // either.
  if (plan_.particles) avatar->AddSlapParticles();
}

void SlapSequence::Sound() {
  sounded_ = true;
  if (shell::SoundsMgr* sounds = shell::SoundsMgr::Agent.Get()) sounds->PlaySlapSound();
  if (PlayerAvatar* avatar = Target(); avatar && plan_.redness > 0.0f) avatar->AnimateRedness(plan_.redness);
}

void SlapSequence::Finale() {
  PlayerAvatar* avatar = Target();
  shell::SoundsMgr* sounds = shell::SoundsMgr::Agent.Get();
  switch (plan_.finale) {
    case SlapPlan::Finale::None:
      return;
    case SlapPlan::Finale::Laugh:
      if (avatar) avatar->Laugh();
      if (sounds) sounds->PlayAfterSlap1Sound();
      return;
    case SlapPlan::Finale::Spit:
      if (avatar) avatar->Spat();
      if (sounds) sounds->PlayAfterSlap2Sound(avatar);
      // The second hit is a backhand that stops just short of the starting turn, and ReturnPose
      // leaves the body alone after a backhand, so the turn is finished here.
      TurnBody(bodyStart_);
      return;
    case SlapPlan::Finale::Shake:
      if (avatar) avatar->Shake();
      if (sounds) sounds->PlayAfterSlap3Sound(avatar);
      return;
    case SlapPlan::Finale::Fall:
      if (avatar) avatar->Fall();
      if (sounds) sounds->PlayAfterSlap4Sound();
      return;
  }
}

void SlapSequence::ReturnPose(float t) {
  // After an odd number of hits the hand is at `follow` and the body turned; after an even number
  // the hand is back at `hit` and the body has already returned.
  const bool forward = LastHitForward();
  const Vector3 from = forward ? geometry_.follow : geometry_.hit;
  const Quaternion fromRotation = forward ? geometry_.handPost : geometry_.handPre;
  PlaceHand(Vector3::Lerp(from, handRest_, t), Quaternion::Lerp(fromRotation, handRestRotation_, t));
  if (forward) TurnBody(Quaternion::Lerp(geometry_.bodyHit, bodyStart_, t));
  if (camera_ && plan_.cameraReturns) {
    camera_->SetPosition(Vector3::Lerp(cameraSlap_, cameraStart_, t));
    camera_->SetLocalRotation(Quaternion::Lerp(cameraSlapRotation_, cameraStartRotation_, t));
  }
}

// Sets the resting values exactly, as the last pose of the return falls short of t = 1.
void SlapSequence::Rest() {
  PlaceHand(handRest_, handRestRotation_);
  TurnBody(bodyStart_);
  if (camera_ && plan_.cameraReturns) {
    camera_->SetPosition(cameraStart_);
    camera_->SetLocalRotation(cameraStartRotation_);
  }
}

void SlapSequence::PlaceHand(Vector3 position, Quaternion rotation) const {
  if (!hand_) return;
  hand_->SetPosition(position);
  hand_->SetLocalRotation(rotation);
}

void SlapSequence::TurnBody(Quaternion rotation) const {
  if (body_) body_->SetLocalRotation(rotation);
}

PlayerAvatar* SlapSequence::Target() const { return opponent_ ? opponent_->PlayerAvatar.Get() : nullptr; }

}  // namespace match

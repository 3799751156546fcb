/*
 * Builds a simple figure and plays its hand gestures by moving a pivot rather than the arm itself.
 * RightArmIk bends the arm after that pivot, so bobbing, turning and grabbing are tweens on one
 * transform, while finger signs go to the animator as bool parameters. StartRps raises the arm's
 * weights, records handStartPos and begins the bob. The sign methods stop the bob at that
 * position, RestartHand resumes it from there, and EndRps sends the pivot back to defaultHandPos.
 */
#include "match/minigames/NewPlayer.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorParameterType.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/Primitives.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace match {
namespace {

constexpr float kEndRotationWeight = 0.8f;
const engine::Vector3 kEndHandAngles{-90.0f, 90.0f, -100.0f};

// Reaches the weight through a pointer to member, so one helper serves both positionWeight and
// rotationWeight. The lambdas capture a plain pointer by value, since the reference parameter is
// gone once this call returns.
engine::Tween TweenWeight(RightArmIk& ik, float RightArmIk::*weight, float to, float duration) {
  RightArmIk* arm = &ik;
  return engine::Tweens::To<float>([arm, weight] { return arm->*weight; },
                                   [arm, weight](float v) { arm->*weight = v; }, to, duration)
      .SetTarget(ik);
}

// The parameter names must match the strings handed to SetAnimatorBool further down.
std::shared_ptr<engine::AnimatorController> HandController() {
  auto controller = engine::AnimatorController::Create("NewPlayerHand");
  for (const char* name : {"Rock", "Paper", "Scissors", "Enter", "Grab"})
    controller->AddParameter(name, engine::AnimatorParameterType::Bool);
  controller->AddState("Idle");
  return controller;
}

// The bone's origin is the joint, and the visible cube is a child hung below it. Scaling the cube
// rather than the bone keeps the size from being inherited by the next bone. For the upper arm,
// length 0.45 puts the cube's centre at -0.225, so it ends at -0.45, where the forearm's joint
// sits.
engine::GameObject& Bone(engine::World& world, const char* name, engine::Transform& parent,
                         engine::Vector3 at, engine::Vector3 lookSize) {
  engine::GameObject& bone = world.CreateObject(name, &parent);
  bone.transform().SetLocalPosition(at);
  engine::GameObject& look =
      engine::Primitives::Create(world, engine::PrimitiveType::Cube, "Look", &bone.transform());
  look.transform().SetLocalPosition({0.0f, -lookSize.y * 0.5f, 0.0f});
  look.transform().SetLocalScale(lookSize);
  return bone;
}

}  // namespace

NewPlayer& NewPlayer::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject& seatObject = world.CreateObject("NewPlayer", parent);
  // Inactive while the figure is put together: the arm takes its authored
  // pose when it first becomes active.
  seatObject.SetActive(false);
  auto& seat = seatObject.AddComponent<NewPlayer>();
  engine::Transform& root = seatObject.transform();

  engine::GameObject& body = engine::Primitives::Create(world, engine::PrimitiveType::Capsule, "Body", &root);
  body.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  body.transform().SetLocalScale({0.6f, 0.5f, 0.4f});

  // The right arm hangs from the shoulder, the elbow a little bent forward.
  engine::GameObject& upper = Bone(world, "UpperArm", root, {0.4f, 1.4f, 0.0f}, {0.12f, 0.45f, 0.12f});
  engine::GameObject& fore =
      Bone(world, "Forearm", upper.transform(), {0.0f, -0.45f, 0.0f}, {0.1f, 0.4f, 0.1f});
  fore.transform().SetLocalEulerAngles({-30.0f, 0.0f, 0.0f});
  engine::GameObject& hand =
      Bone(world, "Hand", fore.transform(), {0.0f, -0.4f, 0.0f}, {0.15f, 0.15f, 0.05f});
  auto& animator = hand.AddComponent<engine::Animator>(HandController());
  engine::GameObject& elbowHint = world.CreateObject("ElbowHint", &root);
  // Out to the side of the shoulder and behind it, so the elbow bends away from the body.
  elbowHint.transform().SetLocalPosition({0.9f, 1.0f, -0.4f});

  engine::GameObject& pivot = world.CreateObject("HandPivot", &root);
  // Within the arm's reach: the shoulder at (0.4, 1.4, 0) is about 0.61 away, and the two bones
  // together measure 0.45 + 0.4 = 0.85.
  pivot.transform().SetLocalPosition({0.3f, 1.0f, 0.45f});

  // Both weights start at 0, so the arm keeps its authored pose until StartRps raises them.
  auto& ik = seatObject.AddComponent<RightArmIk>();
  ik.upperArm = &upper.transform();
  ik.forearm = &fore.transform();
  ik.hand = &hand.transform();
  ik.target = &pivot.transform();
  ik.pole = &elbowHint.transform();

  seat.fullBodyIK = &ik;
  seat.handPivot = &pivot.transform();
  seat.handAnimator = &animator;
  // Taken in world space, unlike the local position set above, because StopHand and EndRps move
  // the pivot in world space too.
  seat.defaultHandPos = pivot.transform().position();
  // Gives StopHand a valid place to return to even if a sign or EndRps comes before the first
  // StartRps.
  seat.handStartPos = seat.defaultHandPos;
  seatObject.SetActive(true);
  return seat;
}

// The co_return makes this a coroutine that ends without calling either action, so a caller
// waiting for CompleteMove would keep waiting.
engine::Routine NewPlayer::MakeMove(Action /*CompleteMove*/, Action /*ReverseMoves*/) { co_return; }

void NewPlayer::Update() {
  // One game at a time: a second press would stack a second endless bob on
  // the pivot and drive it off its stroke.
  if (!_inGame && engine::Input::Current().GetKeyDown(engine::KeyCode::A))
    _entering = StartRoutine(StartRps());
}

engine::Routine NewPlayer::StartRps() {
  // Set before the wait, so a press during the entry is ignored as well.
  _inGame = true;
  if (fullBodyIK) {
    TweenWeight(*fullBodyIK, &RightArmIk::positionWeight, 1.0f, kEnterTime);
    TweenWeight(*fullBodyIK, &RightArmIk::rotationWeight, 1.0f, kEnterTime);
  }
  // As long as the weight tweens take, so the bob starts once the arm has reached the pivot.
  co_await engine::Wait(kEnterTime);
  SetAnimatorBool("Enter", true);
  // Read after the wait and before the bob: at the key press the pivot may still be gliding home
  // from an earlier EndRps, and once bobbing it is off its base.
  if (handPivot) handStartPos = handPivot->position();
  MoveHand();
}

// The move is relative to where the pivot stands. With the defaults it rises by 3 in 0.1 s and
// returns in the next 0.1 s, so a full cycle takes 0.2 s.
void NewPlayer::MoveHand() {
  if (!handPivot) return;
  engine::DoMoveY(*handPivot, handRpsOffset, handMoveSpeed)
      .SetRelative()
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// The bob can be cut off at any height, so the pivot is set back to its recorded base after the
// kill. Without that, the next relative bob would start from the wrong height.
void NewPlayer::StopHand() {
  if (!handPivot) return;
  engine::Tweens::Kill(handPivot.Get());
  handPivot->SetPosition(handStartPos);
}

// Adds to the current rotation about the pivot's own x axis instead of setting an angle, so the
// -90 of a sign and the +90 of RestartHand cancel out.
void NewPlayer::TurnHand(float degrees) {
  if (handPivot)
    engine::DoLocalRotate(*handPivot, {degrees, 0.0f, 0.0f}, kTurnTime, engine::RotateMode::LocalAxisAdd);
}

void NewPlayer::RotateHand() { TurnHand(-90.0f); }

// StopHand has to come first: it kills the pivot's tweens, which would include a turn that had
// just been started.
void NewPlayer::ShowSign(const char* sign) {
  StopHand();
  RotateHand();
  SetAnimatorBool(sign, true);
}

void NewPlayer::SetRock() { ShowSign("Rock"); }
void NewPlayer::SetPaper() { ShowSign("Paper"); }
void NewPlayer::SetScissors() { ShowSign("Scissors"); }

// Expects a sign to have been shown, because it undoes that sign's turn and starts bobbing from
// where StopHand left the pivot. All three sign flags are cleared, as the method does not track
// which one was set.
void NewPlayer::RestartHand() {
  TurnHand(90.0f);
  MoveHand();
  SetAnimatorBool("Paper", false);
  SetAnimatorBool("Scissors", false);
  SetAnimatorBool("Rock", false);
}

void NewPlayer::EndRps() {
  // Ended while still entering: the hand must not start bobbing afterwards.
  if (_entering.running()) StopRoutine(_entering);
  // The endless bob must be gone before the move home starts, or both would write the pivot's
  // position.
  StopHand();
  if (handPivot) {
    engine::DoMove(*handPivot, defaultHandPos, kEnterTime);
    engine::DoLocalRotate(*handPivot, kEndHandAngles, kEnterTime);
  }
  SetAnimatorBool("Enter", false);
  // The position weight is left alone here, so the hand keeps following the pivot on its way home.
  if (fullBodyIK) TweenWeight(*fullBodyIK, &RightArmIk::rotationWeight, kEndRotationWeight, kEnterTime);
  _inGame = false;
}

// Sends the pivot to a random spot at height 1.5 and back. Two yoyo loops of 0.3 s make one trip
// out and one return, so "Grab" is cleared after 0.6 s, when the hand is back.
void NewPlayer::Grab() {
  if (!handPivot) return;
  SetAnimatorBool("Grab", true);
  const float a = static_cast<float>(engine::Random::Range(-3, 3));
  const float b = static_cast<float>(engine::Random::Range(-3, 3));
  // The tween may outlast the seat, so the callback holds a checked reference instead of a bare
  // this.
  const engine::Ref<NewPlayer> self(this);
  engine::DoMove(*handPivot, {a, kGrabHeight, b}, kGrabTime)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([self] {
        if (self) self->SetAnimatorBool("Grab", false);
      });
}

void NewPlayer::SetAnimatorBool(const char* name, bool value) {
  if (handAnimator) handAnimator->SetBool(name, value);
}

// Points a cloned seat at its own arm, pivot and animator; otherwise the copy would move the
// original's hand. A new Ref field needs a line here.
void NewPlayer::RemapReferences(const engine::CloneMap& map) {
  Player::RemapReferences(map);
  map.Remap(fullBodyIK);
  map.Remap(handPivot);
  map.Remap(handAnimator);
}

}  // namespace match

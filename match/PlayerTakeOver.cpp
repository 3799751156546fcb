// The seat's part in the finish: its stack goes to the middle of the table and
// the winner takes the other stacks onto its own.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "match/Player.h"
#include "match/rules/MoneyMath.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/utilities/MathL.h"

namespace match {
namespace {

constexpr float kCountTime = 0.6f;

MoneyStack* StackOf(const engine::Ref<Player>& seat) { return seat ? seat->GetStack() : nullptr; }

}  // namespace

void Player::MoveStackToCenter() {
  if (!_moneyStack) return;
  engine::DoLocalMove(_moneyStack->transform(), centerStackPosition, 0.6f).SetEase(engine::Ease::InOutSine);
  if (!stackValueOutput) return;
  // The counter crosses the table as far as its stack does: it stays beside the stack, on
  // the screen, when the finish's camera closes in on the middle.
  engine::Transform& counter = stackValueOutput->transform();
  if (!_counterAway) _counterHome = counter.localPosition();
  _counterAway = true;
  const engine::Vector3 across{centerStackPosition.x - stackPosition.x, 0.0f, 0.0f};
  const engine::Transform* table = _moneyStack->transform().parent();
  const engine::Vector3 world = table ? table->TransformVector(across) : across;
  const engine::Transform* seat = counter.parent();
  _counterShift = seat ? seat->InverseTransformVector(world) : world;
  engine::Tweens::Kill(&counter);
  engine::DoLocalMove(counter, _counterHome + _counterShift, 0.6f).SetEase(engine::Ease::InOutSine);
}

void Player::ReturnCounter(float seconds) {
  if (!_counterAway || !stackValueOutput) return;
  _counterAway = false;
  engine::Transform& counter = stackValueOutput->transform();
  engine::Tweens::Kill(&counter);
  engine::DoLocalMove(counter, _counterHome, seconds).SetEase(engine::Ease::InOutSine);
}

void Player::TakeOpponentStack(std::vector<Player*> takenSeats, Action midCallback, bool needToMoveCamera) {
  std::vector<engine::Ref<Player>> seats;
  for (Player* seat : takenSeats)
    if (seat && seat != this) seats.emplace_back(seat);
  // Without a pile of its own or a running seat there is nowhere to put the money.
  if (!_moneyStack || !isActiveAndEnabled()) {
    engine::Log::Warning("TakeOpponentStack: seat " + gameObject().name() + " has no stack or is not active");
    return;
  }
  _takingOver = true;
  StartRoutine(TakeOver(std::move(seats), std::move(midCallback), needToMoveCamera));
}

engine::Routine Player::TakeOver(std::vector<engine::Ref<Player>> takenSeats, Action midCallback,
                                 bool needToMoveCamera) {
  const engine::Ref<Player> self(this);
  const engine::Camera* camera = engine::Camera::main();
  const engine::Ref<engine::Transform> cameraNode(camera ? &camera->transform() : nullptr);
  std::optional<CameraPose> pose = BeforeMovePose();
  if (!pose && !takenSeats.empty() && takenSeats.front()) pose = takenSeats.front()->BeforeMovePose();
  if (!pose && cameraNode) pose = CameraPose{cameraNode->position(), cameraNode->localEulerAngles()};
  co_await engine::Wait(0.15f);
  if (!self) co_return;
  if (needToMoveCamera) {
    // An unchanged pile plays its squeeze: a pulse before the money moves.
    if (_moneyStack) _moneyStack->Add(0);
    for (const auto& seat : takenSeats)
      if (MoneyStack* stack = StackOf(seat)) stack->Add(0);
  }
  co_await engine::Wait(0.65f);
  if (!self) co_return;
  if (midCallback) midCallback();
  float landingHeight = _moneyStack ? _moneyStack->GetHeight() : 0.0f;
  std::vector<engine::Vector3> offsets;
  for (const auto& seat : takenSeats) {
    MoneyStack* stack = StackOf(seat);
    if (!stack || !_moneyStack) {
      offsets.push_back(engine::Vector3::zero());
      continue;
    }
    co_await FlyOnto(*stack, landingHeight, offsets);
    if (!self) co_return;
  }
  co_await engine::Wait(0.3f);
  if (!self) co_return;
  if (needToMoveCamera && cameraNode && pose) {
    engine::DoMove(*cameraNode, pose->position, 0.3f).SetEase(engine::Ease::InOutSine);
    engine::DoLocalRotate(*cameraNode, pose->rotation, 0.3f).SetEase(engine::Ease::InOutSine);
    co_await engine::Wait(0.3f);
    if (!self) co_return;
  }
  StartRoutine(CountAcross(takenSeats));
  StartRoutine(Homecoming(std::move(takenSeats), std::move(offsets)));
}

// A half-circle arc onto the top of the taker's pile, 0.5 s.
engine::Routine Player::FlyOnto(MoneyStack& stack, float& landingHeight,
                                std::vector<engine::Vector3>& offsets) {
  const engine::Ref<MoneyStack> taken(&stack);
  const engine::Vector3 start = stack.transform().position();
  const engine::Quaternion startTurn = stack.transform().rotation();
  const float height = landingHeight;
  const engine::Vector3 offset = engine::Vector3::up() * height;
  for (float t = 0.0f; t < 1.0f; t += 2.0f * engine::Time::deltaTime()) {
    const engine::Vector3 end = _moneyStack->transform().position() + offset;
    const float arc = std::sqrt(std::max(0.0f, 0.25f - (t - 0.5f) * (t - 0.5f)));
    taken->transform().SetPosition(engine::Vector3::Lerp(start, end, t) +
                                   engine::Vector3::up() * arc * height);
    taken->transform().SetRotation(
        engine::Quaternion::Slerp(startTurn, _moneyStack->transform().rotation(), t));
    co_await engine::NextFrame{};
    if (!taken || !_moneyStack) {
      offsets.push_back(offset);
      co_return;
    }
  }
  taken->transform().SetPositionAndRotation(_moneyStack->transform().position() + offset,
                                            _moneyStack->transform().rotation());
  offsets.push_back(offset);
  landingHeight += taken->GetHeight();
}

// The money moves at once; the counters show it going across over 0.6 s.
engine::Routine Player::CountAcross(std::vector<engine::Ref<Player>> takenSeats) {
  const std::int64_t own = _moneyStack ? _moneyStack->Value : _prevDisplayValue;
  std::int64_t total = own;
  std::vector<std::int64_t> theirs;
  for (const auto& seat : takenSeats) {
    MoneyStack* stack = StackOf(seat);
    const std::int64_t value = stack ? stack->Value : 0;
    theirs.push_back(value);
    if (stack) stack->Value = 0;
    total = rules::SaturatingAdd(total, value);
  }
  if (_moneyStack) _moneyStack->Value = total;
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / kCountTime) {
    ShowCounterAt(shell::MathL::LerpToLong(own, total, t));
    for (std::size_t i = 0; i < takenSeats.size(); ++i)
      if (takenSeats[i]) takenSeats[i]->ShowCounterAt(shell::MathL::LerpToLong(theirs[i], 0, t));
    co_await engine::NextFrame{};
  }
  ShowCounterAt(total);
  for (const auto& seat : takenSeats)
    if (seat) seat->ShowCounterAt(0);
}

// The merged pile slides home (x easing in, z straight) and the taken notes
// become the taker's.
engine::Routine Player::Homecoming(std::vector<engine::Ref<Player>> takenSeats,
                                   std::vector<engine::Vector3> offsets) {
  const engine::Ref<Player> self(this);
  const auto follow = [&] {
    for (std::size_t i = 0; i < takenSeats.size() && i < offsets.size(); ++i)
      if (MoneyStack* stack = StackOf(takenSeats[i]))
        stack->transform().SetPosition(_moneyStack->transform().position() + offsets[i]);
  };
  if (_moneyStack) {
    engine::Transform& pile = _moneyStack->transform();
    const engine::Vector3 start = pile.localPosition();
    const engine::Vector3 home = stackPosition;
    for (const auto& seat : takenSeats)
      if (seat) seat->ReturnCounter(kCountTime);
    const bool counterAway = _counterAway && stackValueOutput;
    _counterAway = false;
    for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / kCountTime) {
      pile.SetLocalPosition(
          {start.x - t * t * (start.x - home.x), start.y, start.z - t * (start.z - home.z)});
      // The counter keeps beside the pile on its way home.
      if (counterAway && stackValueOutput)
        stackValueOutput->transform().SetLocalPosition(_counterHome + _counterShift * (1.0f - t * t));
      follow();
      co_await engine::NextFrame{};
      if (!self || !_moneyStack) co_return;
    }
    _moneyStack->transform().SetLocalPosition(home);
    if (counterAway && stackValueOutput) stackValueOutput->transform().SetLocalPosition(_counterHome);
    if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayMoneyTakeSound();
    follow();
    for (const auto& seat : takenSeats)
      if (MoneyStack* stack = StackOf(seat)) _moneyStack->ExtartFrom(*stack);
  }
  _takingOver = false;
}

void Player::ShowCounterAt(std::int64_t value) {
  if (_counter.running()) StopRoutine(_counter);
  _prevDisplayValue = value;
  WriteCounter(stackValueOutput.Get(), value);
}

}  // namespace match

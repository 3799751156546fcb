/*
 * Plays a spinner's whole run as one coroutine, Spin, which awaits the smaller Move and Turn
 * coroutines in sequence. The winner is an input: StopAngle turns it into a total angle, SpinSpeed
 * paces the turn towards that angle, and SlideTarget converts the same angle into a direction on
 * the table. Run keeps the handle of the current run, so that a new one can replace it.
 */
#include "match/minigames/SpinnerGameMgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/Primitives.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "shell/sound/Haptic.h"

namespace match {
namespace {

constexpr float kRiseTime = 0.25f;
constexpr float kWindUpTime = 0.25f;
constexpr float kSlideTime = 0.3f;
constexpr float kSinkTime = 0.25f;
constexpr float kShortPause = 0.2f;
constexpr float kSlidePause = 0.7f;

}  // namespace

SpinnerGameMgr& SpinnerGameMgr::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject& root = world.CreateObject("SpinnerGame", parent);
  auto& mgr = root.AddComponent<SpinnerGameMgr>();
  engine::GameObject& disc =
      engine::Primitives::Create(world, engine::PrimitiveType::Cylinder, "Spinner", &root.transform());
  disc.transform().SetLocalScale({1.0f, 0.05f, 1.0f});
  disc.transform().SetLocalPosition(kHiddenPosition);
  // The arrow along the disc's +z, the way it points.
  engine::GameObject& arrow =
      engine::Primitives::Create(world, engine::PrimitiveType::Cube, "Arrow", &disc.transform());
  // In the disc's scaled space: the disc's y scale of 0.05 makes this height 0.05 and the arrow's
  // thickness 0.05 as well. Along z the arrow reaches from the centre to 0.6.
  arrow.transform().SetLocalPosition({0.0f, 1.0f, 0.3f});
  arrow.transform().SetLocalScale({0.08f, 1.0f, 0.6f});
  mgr.spinner = &disc.transform();
  return mgr;
}

// 1620 is four turns plus 180, 1755 is four turns plus 315, and 1845 is five turns plus 45. Any id
// other than 0 or 1, negative ones included, takes the last.
float SpinnerGameMgr::StopAngle(int winnerId) {
  switch (winnerId) {
    case 0:
      return 1620.0f;
    case 1:
      return 1755.0f;
    default:
      return 1845.0f;
  }
}

// Speed falls in proportion to the share of the turn left, from 7200 degrees per second at a full
// share. For a total of 1620 the floor of 500 takes over in the last 112.5 degrees; without it the
// spinner would creep ever more slowly towards its stop. A zero total counts as nothing left and
// gives the floor.
float SpinnerGameMgr::SpinSpeed(float total, float current) {
  const float left = total != 0.0f ? (total - current) / total : 0.0f;
  return std::max(2.0f * left * 360.0f, MinSpeed / 10.0f) * 10.0f;
}

engine::Vector3 SpinnerGameMgr::SlideTarget(float total) {
  // Reduced to one turn first: cos and sin of thousands of degrees in single
  // precision would leave the spinner visibly off its seat's line.
  const double radians =
      std::fmod(90.0 - static_cast<double>(total), 360.0) * (3.14159265358979323846 / 180.0);
  return {kSlideDistance * static_cast<float>(std::cos(radians)), 0.0f,
          kSlideDistance * static_cast<float>(std::sin(radians))};
}

// Without a spinner the callback is not called, so a caller must not depend on it alone to
// continue. The same holds for a run that is replaced before it reports.
void SpinnerGameMgr::Run(std::vector<Player*> /*players*/, int winnerId, std::function<void(int)> callback) {
  if (!spinner) {
    engine::Log::Error("SpinnerGameMgr: no spinner to spin");
    return;
  }
  // Two runs would fight over the one spinner.
  if (_run.running()) StopRoutine(_run);
  _run = StartRoutine(Spin(winnerId, std::move(callback)));
}

engine::Routine SpinnerGameMgr::Spin(int winnerId, std::function<void(int)> callback) {
  co_await Move(kHiddenPosition, engine::Vector3::zero(), kRiseTime);
  shell::Haptic::Light();
  co_await engine::Wait(kShortPause);
  if (spinner) spinner->SetLocalPosition(engine::Vector3::zero());

  co_await Turn(0.0f, kWindUpAngle, kWindUpTime);
  co_await engine::Wait(kShortPause);
  shell::Haptic::Light();
  SetAngle(kWindUpAngle);

  // From the wound-up angle, so the spin starts where the spinner stands.
  const float total = StopAngle(winnerId);
  for (float current = kWindUpAngle;;) {
    current += SpinSpeed(total, current) * engine::Time::deltaTime();
    // A frame's step can be large, about 122 degrees at the start with 60 frames per second, so an
    // overshoot ends the loop undrawn and the exact stop angle is set below.
    if (current >= total) break;
    SetAngle(current);
    co_await engine::NextFrame{};
  }
  SetAngle(total);
  shell::Haptic::Light();
  co_await engine::Wait(kShortPause);

  const engine::Vector3 slide = SlideTarget(total);
  co_await Move(engine::Vector3::zero(), slide, kSlideTime);
  shell::Haptic::Light();
  co_await engine::Wait(kSlidePause);

  shell::Haptic::Light();
  // Reported before the spinner sinks, so the caller can carry on during the exit; IsRunning is
  // still true at this point.
  if (callback) callback(winnerId);

  co_await Move(slide, slide + engine::Vector3{0.0f, -2.0f, 0.0f}, kSinkTime);
  if (spinner) spinner->SetLocalPosition(kHiddenPosition);
}

// Time advances before the position is set, and the step that reaches the end returns without
// waiting another frame. The spinner is tested on each step because it may disappear during the
// run.
engine::Routine SpinnerGameMgr::Move(engine::Vector3 from, engine::Vector3 to, float duration) {
  for (float t = 0.0f; t < 1.0f;) {
    t += engine::Time::deltaTime() / duration;
    if (spinner) spinner->SetLocalPosition(engine::Vector3::Lerp(from, to, t));
    if (t < 1.0f) co_await engine::NextFrame{};
  }
}

engine::Routine SpinnerGameMgr::Turn(float from, float to, float duration) {
  for (float t = 0.0f; t < 1.0f;) {
    t += engine::Time::deltaTime() / duration;
    SetAngle(engine::Mathf::Lerp(from, to, t));
    if (t < 1.0f) co_await engine::NextFrame{};
  }
}

void SpinnerGameMgr::SetAngle(float degrees) {
  if (spinner) spinner->SetLocalRotation(engine::Quaternion::Euler(0.0f, degrees, 0.0f));
}

void SpinnerGameMgr::RemapReferences(const engine::CloneMap& map) { map.Remap(spinner); }

}  // namespace match

#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace match {

class Player;

// A spinner that rises from the table, spins and stops pointing at a winner
// chosen beforehand, then reports that winner: another way to decide who moves
// first. The spinner points along its local +z; the human seat sits at -z.
//
// One run (local positions, angles about the spinner's y axis, game time):
//   rise      (0, -2, 0) -> (0, 0, 0) in 0.25 s, pulse, 0.2 s
//   wind-up   0 -> -25 degrees in 0.25 s, 0.2 s, pulse
//   spin      on to the stop angle, slowing with the share of the turn left
//             but never below MinSpeed; pulse, 0.2 s
//   slide     1.4 towards the winner in 0.3 s, pulse, 0.7 s
//   report    pulse, callback(winnerId)
//   sink      down by 2 in 0.25 s, then back under the table at (0, -2, 0)
class SpinnerGameMgr : public engine::Component {
 public:
  static constexpr engine::Vector3 kHiddenPosition{0.0f, -2.0f, 0.0f};
  static constexpr float kWindUpAngle = -25.0f;
  static constexpr float kSlideDistance = 1.4f;
  static constexpr float MinSpeed = 500.0f;  // degrees per second

  engine::Ref<engine::Transform> spinner;

  // The manager with its spinner under the table, under `parent`.
  static SpinnerGameMgr& Build(engine::World& world, engine::Transform* parent = nullptr);

  // Whole turns plus where each winner sits: 0 the human (180 degrees),
  // 1 the opponent (315), anyone else 45.
  static float StopAngle(int winnerId);
  // Degrees per second at `current` on the way to `total`.
  static float SpinSpeed(float total, float current);
  // Where the spinner slides for a stop angle (local).
  static engine::Vector3 SlideTarget(float total);

  // `players` is not read: the stop angles stand for the seats. A run started
  // during another replaces it.
  void Run(std::vector<Player*> players, int winnerId, std::function<void(int)> callback);
  bool IsRunning() const { return _run.running(); }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Spin(int winnerId, std::function<void(int)> callback);
  engine::Routine Move(engine::Vector3 from, engine::Vector3 to, float duration);
  engine::Routine Turn(float from, float to, float duration);
  void SetAngle(float degrees);

  engine::RoutineHandle _run;
};

}  // namespace match

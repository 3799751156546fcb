#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "match/Player.h"

namespace match {

// The human seat: the camera leans over the board (0.5 s), the board takes the
// player's stroke, the seat's hand carries one piece onto each center the line
// completed and comes home, 0.5 s later the camera leans back unless an extra
// move is owed.
class MainPlayer : public Player {
 public:
  // Poses of a portrait window (540 x 1170): between moves both seats, the
  // stacks and the containers; while drawing the whole board.
  engine::Vector3 cameraPosBeforeMove{0.0f, 25.0f, -16.0f};
  engine::Vector3 cameraPosDuringMove{0.0f, 23.0f, -4.0f};
  engine::Vector3 cameraRotBeforeMove{57.0f, 0.0f, 0.0f};
  engine::Vector3 cameraRotDuringMove{82.0f, 0.0f, 0.0f};
  // The lens these poses are framed for.
  float cameraFieldOfView = 70.0f;
  engine::Ref<engine::Transform> camera;

  void Init(std::int64_t initialStackValue) override;
  engine::Routine MakeMove(Action CompleteMove, Action OnBuildLine) override;
  std::optional<CameraPose> BeforeMovePose() const override {
    return CameraPose{cameraPosBeforeMove, cameraRotBeforeMove};
  }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The chosen skin and the rings of the hand screen's finger spots.
  void DressHands();
  void MoveCamera(engine::Vector3 position, engine::Vector3 rotation);
  void TakeCamera();
};

}  // namespace match

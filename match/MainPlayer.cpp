#include "match/MainPlayer.h"

#include <utility>
#include <vector>

#include "board/build/BoardCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "shell/GameSystem.h"

namespace match {

void MainPlayer::Init(std::int64_t initialStackValue) {
  Player::Init(initialStackValue);
  if (PlayerAvatar) {
    PlayerAvatar->InitMainPlayer();
    DressHands();
  }
  if (GetStack()) GetStack()->IsPlayerStack = true;
  TakeCamera();
  if (const shell::GameSystem* root = shell::GameSystem::Agent) {
    if (root->UseNewCamera) {
      cameraPosDuringMove.y = 23.0f;
      cameraPosDuringMove.z = -4.0f;
    }
    // After the camera was placed: it keeps the authored height until it next moves.
    if (root->IsBiggerMapEnabled) cameraPosDuringMove.y = cameraPosBeforeMove.y = 27.0f;
  }
}

void MainPlayer::DressHands() {
  progression::IHandCustomizationService* hands = progression::HandCustomizationMgr::Agent;
  if (!hands) {
    PlayerAvatar->SetHandsMaterial(PlayerAvatar::DefaultHandsMaterial(), PlayerAvatar::kDefaultSkin, false);
    return;
  }
  PlayerAvatar->SetHandsMaterial(hands->GetHandsMatetial(), hands->GetHandsColor(), false);
  if (PlayerRightHand) hands->DecorateWithSelected(*PlayerRightHand);
}

void MainPlayer::TakeCamera() {
  engine::Camera* main = engine::Camera::main();
  if (!main) return;
  camera = &main->transform();
  main->SetFieldOfView(cameraFieldOfView);
  // The seat moves the camera from now on; the board's own fit would pull it
  // back to its top-down view whenever the window changes size.
  if (auto* fit = main->GetComponent<board::BoardCamera>()) fit->SetEnabled(false);
  camera->SetPositionAndRotation(cameraPosBeforeMove, engine::Quaternion::Euler(cameraRotBeforeMove));
}

void MainPlayer::MoveCamera(engine::Vector3 position, engine::Vector3 rotation) {
  if (!camera) return;
  engine::DoMove(*camera, position, 0.5f);
  engine::DoRotate(*camera, rotation, 0.5f);
}

engine::Routine MainPlayer::MakeMove(Action CompleteMove, Action OnBuildLine) {
  const engine::Ref<MainPlayer> self(this);
  if (UserType == board::User::Player) MoveCamera(cameraPosDuringMove, cameraRotDuringMove);
  if (MainService) {
    MainService->PlayerMove(UserType);
    std::vector<board::Center*> ready;
    co_await MainService->DrawnLine(PiecesLeft(), OpponentStackValue(), ready);
    if (!self) co_return;
    if (OnBuildLine) OnBuildLine();
    co_await PlacePieces(std::move(ready));
    if (!self) co_return;
    BringHandHome();
  }
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  const bool extraMoveOwed = GameMgr::Agent && GameMgr::Agent->GetAdditionalMoves() > 0;
  if (!extraMoveOwed && UserType == board::User::Player) MoveCamera(cameraPosBeforeMove, cameraRotBeforeMove);
  if (CompleteMove) CompleteMove();
}

void MainPlayer::RemapReferences(const engine::CloneMap& map) {
  Player::RemapReferences(map);
  map.Remap(camera);
}

}  // namespace match

#include "match/avatar/PlayerRightHand.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace match {

void PlayerRightHand::Init() { _initialPosition = transform().position(); }

void PlayerRightHand::PutFist() { _fist = true; }

void PlayerRightHand::RemoveFist() {
  _fist = false;
  HideSign();
}

void PlayerRightHand::ShowSign(int signId) {
  if (signId < Rock || signId > Scissors) {
    engine::Log::Error("unknown sign id " + std::to_string(signId));
    return;
  }
  _sign = signId;
}

void PlayerRightHand::HideSign() { _sign = -1; }

void PlayerRightHand::PutGrab() { _grab = true; }

void PlayerRightHand::ReleaseGrab() { _grab = false; }

}  // namespace match

/*
 * Pulses the haptics on each click, then needs a GameMgr to close anything.
 */
#include "match/results/CloseRetryPopup.h"

#include "match/GameMgr.h"
#include "shell/sound/Haptic.h"

namespace match {

void CloseRetryPopup::HandleClick() {
  shell::Haptic::Light();
  if (GameMgr::Agent) GameMgr::Agent->CloseRetryPopup();
}

}  // namespace match

#include "match/results/OpenRetryPopup.h"

#include "match/GameMgr.h"
#include "shell/sound/Haptic.h"

namespace match {

void OpenRetryPopup::HandleClick() {
  shell::Haptic::Light();
  if (GameMgr::Agent) GameMgr::Agent->OpenRetryPopup();
}

}  // namespace match

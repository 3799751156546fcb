#include "match/results/LoseScreen.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "online/OnlineMatchBooking.h"
#include "online/StatsVisual.h"
#include "shell/GameSystem.h"

namespace match {

void LoseScreen::Show() {
  gameObject().SetActive(true);
  if (!statsVisual) return;
  const bool online =
      shell::GameSystem::Agent && shell::GameSystem::Agent->GameType != shell::GameType::Default;
  if (!online) return;
  // Booked once per match, however often the screen opens.
  statsVisual->Apply(online::OnlineMatchBooking::BookLoss(0).rating);
}

void LoseScreen::RemapReferences(const engine::CloneMap& map) { map.Remap(statsVisual); }

}  // namespace match

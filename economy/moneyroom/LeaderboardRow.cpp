/*
 * Turns a place, a name and an amount into the row's texts and keeps the check mark beside the
 * name. SetPlaceAndName stores the place before it refreshes the mark, since the mark's visibility
 * is worked out from that place.
 */
#include "economy/moneyroom/LeaderboardRow.h"

#include "economy/rules/NetWorthLeaderboard.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace economy {

std::string LeaderboardRow::MoneyText(std::int64_t value) {
  if (value < 0) return "-$" + engine::NumberFormat::ToString(-value, "N0");
  return "$" + engine::NumberFormat::ToString(value, "N0");
}

std::string LeaderboardRow::PlaceAndNameText(int place, const std::string& name) {
  return "#" + engine::NumberFormat::ToString(place, "N0") + "   " + name;
}

void LeaderboardRow::SetMoney(std::int64_t value) {
  if (netWorthOutput) netWorthOutput->SetText(MoneyText(value));
}

void LeaderboardRow::SetPlaceAndName(int place, const std::string& name) {
  _place = place;
  if (placeAndNameOutput) {
    placeAndNameOutput->SetText(PlaceAndNameText(place, name));
    // The text has to be set first, because its width places the mark: 300 wide gives 300 - 402.5
    // + 40 = -62.5.
    if (Checkmark)
      Checkmark->transform().SetLocalPosition(
          {placeAndNameOutput->preferredWidth() + LabelLeft + CheckmarkGap, 5, 0});
  }
  UpdateCheckMark(true);
}

void LeaderboardRow::UpdateCheckMark(bool isBotUpdating) {
  if (!Checkmark) return;
  if (IsMain) {
    Checkmark->gameObject().SetActive(false);
    return;
  }
  // The per-frame call passes false and leaves another player's mark as it was last set.
  if (isBotUpdating) Checkmark->gameObject().SetActive(NetWorthLeaderboard::CheckmarkShown(_place));
}

void LeaderboardRow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(placeAndNameOutput);
  map.Remap(netWorthOutput);
  map.Remap(Checkmark);
}

}  // namespace economy

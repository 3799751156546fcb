#include "progression/boosters/BoosterCatalog.h"

#include "shell/wallet/ResourcesMgr.h"

namespace progression {

BoosterCatalog BoosterCatalog::For(shell::BoosterType type, const shell::GameSettings& settings,
                                   int hammerPrice, shell::ItemNameType hammerItem) {
  using shell::ItemNameType;
  using shell::PlacementType;
  using shell::ResourcesMgr;
  switch (type) {
    case shell::BoosterType::AdditionalMove:
      return {ResourcesMgr::MoveBoosterId, ItemNameType::BoosterAdditionalMove, settings.AdditionalMovePrice,
              PlacementType::booster_additional_move_used};
    case shell::BoosterType::Shuffle:
      return {ResourcesMgr::ShuffleBoosterId, ItemNameType::BoosterShuffle, settings.ShufflePrice,
              PlacementType::booster_shuffle_used};
    case shell::BoosterType::Hammer:
      return {ResourcesMgr::HammerBoosterId, hammerItem, hammerPrice, PlacementType::no};
    case shell::BoosterType::Hint:
      break;
  }
  return {ResourcesMgr::HintBoosterId, ItemNameType::BoosterHint, settings.HintPrice,
          PlacementType::booster_hint_used};
}

const char* BoosterCatalog::Name(shell::BoosterType type) {
  switch (type) {
    case shell::BoosterType::AdditionalMove:
      return "AdditionalMove";
    case shell::BoosterType::Shuffle:
      return "Shuffle";
    case shell::BoosterType::Hammer:
      return "Hammer";
    case shell::BoosterType::Hint:
      break;
  }
  return "Hint";
}

}  // namespace progression

#pragma once

#include "economy/store/Offer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace economy {

// The offer panels behind the blocking screen that is this manager's own
// object; shows one at a time and lifts the screen when it closes.
class OfferMgr : public engine::Component {
 public:
  static inline OfferMgr* Agent = nullptr;

  engine::Ref<Offer> PregameOffer;
  engine::Ref<Offer> OneTimeOffer;
  engine::Ref<Offer> CoinOffer;

  void Init();
  void ShowOffer(OfferType offerType);
  void HideBlockScreen();

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace economy

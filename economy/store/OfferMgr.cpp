/*
 * Shows one of three offer panels and keeps its own object active as the blocking screen
 * meanwhile. Init must run before ShowOffer, since it readies the panels.
 */
#include "economy/store/OfferMgr.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace economy {

void OfferMgr::Init() {
  // A second manager removes itself and leaves the first in charge.
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  for (Offer* offer : {PregameOffer.Get(), OneTimeOffer.Get(), CoinOffer.Get()})
    if (offer) offer->Init();
}

void OfferMgr::OnDestroy() {
  // A destroyed duplicate must not clear the first manager's Agent.
  if (Agent == this) Agent = nullptr;
}

void OfferMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(PregameOffer);
  map.Remap(OneTimeOffer);
  map.Remap(CoinOffer);
}

void OfferMgr::ShowOffer(OfferType offerType) {
  Offer* offer = nullptr;
  switch (offerType) {
    case OfferType::Pregame:
      offer = PregameOffer.Get();
      break;
    case OfferType::OneTime:
      offer = OneTimeOffer.Get();
      break;
    case OfferType::Coin:
      offer = CoinOffer.Get();
      break;
  }
  // Leaves before the screen goes up, since no panel would be there to lift it again.
  if (!offer) return;
  gameObject().SetActive(true);
  const engine::Ref<OfferMgr> self(this);
  offer->Show([self] {
    if (self) self->HideBlockScreen();
  });
}

void OfferMgr::HideBlockScreen() { gameObject().SetActive(false); }

}  // namespace economy

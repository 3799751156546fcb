/*
 * Gives the SDK a new advert adapter when the scene is built and takes it back when the component
 * is destroyed. The SDK owns the adapter; the component keeps only a plain pointer to recognise
 * it.
 */
#include "scene/AdvertNetworkHandover.h"

#include <memory>

#include "advertising/OrvAdsAdapter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/PublisherSdk.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace scene {

AdvertNetworkHandover& AdvertNetworkHandover::Build(engine::World& world) {
  auto& handover = world.CreateObject("AdvertNetwork").AddComponent<AdvertNetworkHandover>();
  auto adapter = std::make_unique<advertising::OrvAdsAdapter>();
  // Taken before the move, which leaves the unique_ptr empty.
  handover.handed_ = adapter.get();
  shell::QuenlooTavelle::Sdk().SetAdsAdapter(std::move(adapter));
  return handover;
}

void AdvertNetworkHandover::OnDestroy() {
  // A later scene may have handed over its own network; that one stays.
  platform::PublisherSdk& sdk = shell::QuenlooTavelle::Sdk();
  // Only the address is compared; handed_ is not read through, as its object may already have been
  // replaced.
  if (handed_ && sdk.Adapter() == handed_) sdk.SetAdsAdapter(nullptr);
  handed_ = nullptr;
}

}  // namespace scene

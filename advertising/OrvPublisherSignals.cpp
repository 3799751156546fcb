/*
 * Holds the single publisher-signals instance in a function-local static slot and passes calls on
 * to its collector. Initialize goes through Instance, which creates the object when the slot is
 * empty. The query goes through Find instead, so asking for the last document never creates one.
 */
#include "advertising/OrvPublisherSignals.h"

#include "advertising/OrvContextSDK.h"

#include <memory>

namespace advertising {

namespace {

std::unique_ptr<OrvPublisherSignals>& Slot() {
  static std::unique_ptr<OrvPublisherSignals> instance;
  return instance;
}

}  // namespace

void OrvPublisherSignals::Initialize(bool consent,
                                     const OrvContextSDKConfiguration& contextSDKConfiguration) {
  Instance().signalsCollector.Initialize(consent, contextSDKConfiguration);
}

std::optional<std::string> OrvPublisherSignals::GetLastCollectedSignals() {
  const OrvPublisherSignals* signals = Find();
  return signals ? signals->signalsCollector.LastCollectedSignals() : std::nullopt;
}

OrvPublisherSignals* OrvPublisherSignals::Find() { return Slot().get(); }

OrvPublisherSignals& OrvPublisherSignals::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<OrvPublisherSignals>();
  return *slot;
}

// The collector is a member of the instance, so it is destroyed before the shared context SDK is
// reset.
void OrvPublisherSignals::Shutdown() {
  Slot().reset();
  OrvContextSDK::ResetShared();
}

}  // namespace advertising

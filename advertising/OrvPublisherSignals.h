#pragma once

#include "advertising/OrvContextSDKConfiguration.h"
#include "advertising/OrvSignalsCollector.h"

#include <optional>
#include <string>

namespace advertising {

// The publisher signals' entry point: one instance, made on first use, whose
// collector starts once and sends the first document.
class OrvPublisherSignals {
 public:
  static void Initialize(bool consent, const OrvContextSDKConfiguration& contextSDKConfiguration);
  // The last document sent; none before the first, or when no instance exists.
  static std::optional<std::string> GetLastCollectedSignals();
  // The running instance, or none.
  static OrvPublisherSignals* Find();
  static OrvPublisherSignals& Instance();
  // Ends the instance (the advert library's end): the next start makes a new one.
  static void Shutdown();

  OrvSignalsCollector signalsCollector;
};

}  // namespace advertising

#pragma once

#include "advertising/OrvSdkInitializationMode.h"

namespace advertising {

// How the publisher SDK's adapters start the advert library: the library's
// lines go to the SDK's advert log, then the facade starts up. The
// standalone adapter passes its extra parameters; a mediation adapter passes
// none and consent true.
struct OrvSdkInitializer {
  static void SetupSdk(OrvSdkInitializationMode initializationMode, bool consent,
                       const OrvExtraParameters* extraParameters);
};

}  // namespace advertising

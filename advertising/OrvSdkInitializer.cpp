/*
 * Installs the custom logger first, so that lines logged while the facade starts up already go
 * through it; the context configuration is loaded after that and passed straight on.
 */
#include "advertising/OrvSdkInitializer.h"

#include "advertising/OrvContextSDKConfiguration.h"
#include "advertising/OrvLogger.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSdkCustomLogger.h"

#include <memory>

namespace advertising {

void OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode initializationMode, bool consent,
                                 const OrvExtraParameters* extraParameters) {
  OrvLogger::SetCustomLogger(std::make_shared<OrvSdkCustomLogger>());
  OrvSdk::Initialize(initializationMode, consent, extraParameters, OrvContextSDKConfiguration::Load());
}

}  // namespace advertising

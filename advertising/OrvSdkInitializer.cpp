#include "advertising/OrvSdkInitializer.h"

#include "advertising/OrvLogger.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSdkCustomLogger.h"

#include <memory>

namespace advertising {

void OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode initializationMode, bool consent,
                                 const OrvExtraParameters* extraParameters) {
  OrvLogger::SetCustomLogger(std::make_shared<OrvSdkCustomLogger>());
  // The context-signals configuration is read here once it exists.
  OrvSdk::Initialize(initializationMode, consent, extraParameters);
}

}  // namespace advertising

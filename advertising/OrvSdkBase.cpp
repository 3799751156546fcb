/*
 * Carries out the one-time start of a bridge and keeps exceptions from event handling away from
 * the plug-in's thread. The saved switches go out through the OrvSdk facade, which leads back to
 * the virtual setters of its bridge. The platform's part is left to InitializeSdk.
 */
#include "advertising/OrvSdkBase.h"

#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvLogger.h"
#include "advertising/OrvPreferences.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSdkCallbacks.h"

#include <exception>

namespace advertising {

void OrvSdkBase::Initialize(OrvSdkInitializationMode initializationMode) {
  if (isInitialized) return;
  isInitialized = true;
  try {
    ApplyPreferences();
    if (initializationMode == OrvSdkInitializationMode::Standalone) {
      // The executor is requested first, so events raised during the plug-in's start can run at
      // the next frame.
      OrvEventExecutor::InitializeIfNeeded();
      InitializeSdk();
    }
  } catch (const std::exception& e) {
    OrvLogger::LogError(std::string("OrvSdkInitializer initialization failed: ") + e.what());
  }
}

// The facade looks up its instance, so this must not run while that instance is still being built.
void OrvSdkBase::ApplyPreferences() {
  OrvSdk::SetTestAdsEnabled(OrvPreferences::IsTestAdsEnabled());
  OrvSdk::SetDebugModeEnabled(OrvPreferences::IsDebugModeEnabled());
}

void OrvSdkBase::HandleEventBackgroundCallback(const std::string& propsStr) {
  try {
    OrvSdkCallbacks::ForwardEvent(propsStr);
  } catch (const std::exception& e) {
    OrvLogger::LogError(std::string("Publisher callback execution failed: ") + e.what());
  } catch (...) {
    OrvLogger::LogError("Publisher callback execution failed: unknown exception");
  }
}

}  // namespace advertising

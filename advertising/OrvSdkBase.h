#pragma once

#include "advertising/IOrvSdk.h"

#include <string>

namespace advertising {

// What every platform's bridge shares: the one-time start-up (saved switches,
// then in standalone mode the executor and the plug-in's own start) and the
// entry of the plug-in's events.
class OrvSdkBase : public IOrvSdk {
 public:
  // Runs once: the flag is set first, so a failure is logged and not retried.
  void Initialize(OrvSdkInitializationMode initializationMode) override;

  // The saved test-ads and debug switches, through the facade.
  static void ApplyPreferences();
  // On the plug-in's thread: forwards the event; any failure is logged and the thread goes on.
  static void HandleEventBackgroundCallback(const std::string& propsStr);

 protected:
  virtual void InitializeSdk() = 0;

 private:
  bool isInitialized = false;
};

}  // namespace advertising

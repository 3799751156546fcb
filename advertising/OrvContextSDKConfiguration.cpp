/*
 * Picks the context settings from two remote items in order: the current item wins outright, and
 * the older one is consulted only when it is missing.
 */
#include "advertising/OrvContextSDKConfiguration.h"

#include "shell/sdk/QuenlooTavelle.h"

namespace advertising {

OrvContextSDKConfiguration OrvContextSDKConfiguration::Load() {
  if (auto config = shell::QuenlooTavelle::GetItem<OrvContextSDKConfiguration>()) return *config;
  OrvContextSDKConfiguration config;
  if (const auto older = shell::QuenlooTavelle::GetItem<Quenloo_ContextSDK::ContextSDKConfiguration>()) {
    config.enabled = older->enabled;
    config.delay = older->delay;
  }
  return config;
}

}  // namespace advertising

/*
 * Carries the SDK's initialisation answer to subscribers of the facade, which fills the fields by
 * position.
 */
#pragma once

#include <string>

namespace shell {

struct QuenlooTavelleInitCallbackResult {
  bool AdsConsentGranted = false;
  bool AnalyticsConsentGranted = false;
  bool IsEmbargoCountry = false;
  bool IsAnalyticsEnforcementEnabled = false;
  std::string CountryCode;
};

}  // namespace shell

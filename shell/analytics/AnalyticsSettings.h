#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace shell {

// The SDK's analytics settings, from the resource "QuenlooTavelleSettings".
struct AnalyticsSettings {
  static constexpr const char* kFile = "QuenlooTavelleSettings.json";

  std::string appleStoreId;

  // Loaded on first use; none (with an error line) when there are none.
  static const AnalyticsSettings* Load();
  static void Unload();
  // The settings in `text`, strictly: an unknown, missing or mistyped field is
  // "<source>: <field>: <what>".
  static base::Result<AnalyticsSettings> Parse(std::string_view text, std::string_view source = kFile);
};

}  // namespace shell

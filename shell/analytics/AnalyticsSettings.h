#pragma once

#include <optional>
#include <string>

namespace shell {

// The SDK's analytics settings, from the resource "QuenlooTavelleSettings".
struct AnalyticsSettings {
  std::string appleStoreId;

  // Loaded on first use; none (with an error line) when there are none.
  static const AnalyticsSettings* Load();
  static void Unload();
};

}  // namespace shell

#include "shell/analytics/AnalyticsManager.h"

namespace shell {

void AnalyticsManager::RegisterAttributionProvider(AttributionProvider provider) {
  if (provider) attributionProviders_.push_back(std::move(provider));
}

std::optional<AttributionAnalyticsInfo> AnalyticsManager::GetAttributionData() {
  for (const auto& provider : attributionProviders_) {
    if (auto data = provider()) return data;
  }
  return std::nullopt;
}

}  // namespace shell

#include "shell/analytics/AnalyticsSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace shell {

namespace {
std::optional<AnalyticsSettings> settings;
bool loaded = false;
}  // namespace

const AnalyticsSettings* AnalyticsSettings::Load() {
  if (!loaded) {
    loaded = true;
    auto json = engine::Resources::LoadJson("QuenlooTavelleSettings");
    if (json && json.value().is_object()) {
      AnalyticsSettings read;
      const auto& doc = json.value();
      if (doc.contains("appleStoreId") && doc["appleStoreId"].is_string())
        read.appleStoreId = doc["appleStoreId"].get<std::string>();
      settings = read;
    }
  }
  if (!settings) engine::Log::Error("Please refresh the QuenlooTavelle Settings.", "AnalyticsSettings");
  return settings ? &*settings : nullptr;
}

void AnalyticsSettings::Unload() {
  settings.reset();
  loaded = false;
}

}  // namespace shell

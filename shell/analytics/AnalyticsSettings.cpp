#include "shell/analytics/AnalyticsSettings.h"

#include <optional>

#include "base/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace shell {

namespace {
std::optional<AnalyticsSettings> settings;
bool loaded = false;
}  // namespace

base::Result<AnalyticsSettings> AnalyticsSettings::Parse(std::string_view text, std::string_view source) {
  const auto json = base::ParseAsset(text, source);
  if (!json) return json.error();
  const base::AssetField at{std::string(source)};
  if (auto error = base::CheckFields(json.value(), {"appleStoreId"}, at)) return *error;
  auto storeId = base::ReadText(json.value()["appleStoreId"], at / "appleStoreId");
  if (!storeId) return storeId.error();
  AnalyticsSettings read;
  read.appleStoreId = std::move(storeId).value();
  return read;
}

const AnalyticsSettings* AnalyticsSettings::Load() {
  if (!loaded) {
    loaded = true;
    const auto text = engine::Resources::LoadText("QuenlooTavelleSettings");
    auto read = text ? Parse(text.value()) : base::Result<AnalyticsSettings>(text.error());
    if (read) {
      settings = std::move(read).value();
    } else {
      engine::Log::Error(read.error().message, "AnalyticsSettings");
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

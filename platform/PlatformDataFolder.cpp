/*
 * Replaces the platform services with ones backed by the data folder. Each Install puts a new
 * object in place, so callers should fetch the service again afterwards.
 */
#include "platform/PlatformDataFolder.h"

#include "platform/CustomAnalytics.h"
#include "platform/GameServices.h"
#include "platform/PublisherSdk.h"
#include "platform/QuickActions.h"

#include "engine/storage/DataFolder.h"

namespace platform {

base::Status PlatformDataFolder::Open() {
  auto folder = engine::DataFolder::Ensure();
  // Returns before the first Install, so the services in use stay as they were.
  if (!folder) return folder.error();
  const auto& path = folder.value();
  PublisherSdk::Install(std::make_unique<PublisherSdk>(PublisherSdkSettings::Default(path)));
  CustomAnalytics::Install(std::make_unique<CustomAnalytics>(path / "analytics.jsonl"));
  QuickActions::Install(std::make_unique<QuickActions>(path / "quick-actions.json"));
  GameServices::Install(std::make_unique<GameServices>(path / "game-services.json"));
  return base::Status::Ok();
}

}  // namespace platform

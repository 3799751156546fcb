/*
 * Gives each test its own world and temp folder, and a publisher SDK once Install is called.
 * Install is left to the test, which chooses country, locale and cooldown.
 */
#pragma once

#include "engine/core/Resources.h"
#include "shell/analytics/AnalyticsSessionManager.h"

#include "platform/PublisherSdk.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace shell::testing {

// A world on a manual clock and a publisher SDK of its own, writing into a
// fresh temp folder.
class SdkFixture : public ::testing::Test {
 protected:
  SdkFixture() {
    std::random_device random;
    // The random number keeps runs that share the temp directory out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("zelvanor-shell-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    AnalyticsSessionManager::Instance().Reset();
  }
  // The SDK goes before the folder it uses for data. The error_code overload keeps a failed delete
  // from throwing out of a destructor.
  ~SdkFixture() override {
    platform::PublisherSdk::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void Install(const std::string& country = "", const std::string& locale = "en-US", float cooldown = 0.0f) {
    platform::PublisherSdkSettings settings;
    settings.dataFolder = folder;
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    settings.countryCode = country;
    settings.locale = locale;
    settings.interstitialCooldown = cooldown;
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
  }

  // The temporary stream is flushed and closed at the end of the statement, so the text is on disk
  // on return.
  void WriteRemoteConfig(const std::string& text) { std::ofstream(folder / "remote-config.json") << text; }

  std::filesystem::path folder;
  engine::World world;
};

}  // namespace shell::testing

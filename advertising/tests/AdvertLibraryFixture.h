#pragma once

#include "advertising/OrvSdk.h"

#include "platform/OrvBraskPlugin.h"
#include "platform/PublisherSdk.h"
#include "platform/PublisherSdkSystem.h"

#include "engine/core/Resources.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace advertising::testing {

// A world on the manual clock with in-memory preferences and a publisher
// SDK of its own (memory only), with or without the network's plug-in. The
// library starts afresh for every test.
class AdvertLibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override { InstallSdk(true); }

  void TearDown() override {
    OrvSdk::Shutdown();
    platform::PublisherSdk::Install(nullptr);
  }

  void InstallSdk(bool withPlugin) {
    OrvSdk::Shutdown();
    platform::PublisherSdkSettings settings;
    settings.advertNetworkPlugin = withPlugin;
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
  }

  platform::OrvBraskPlugin& Plugin() const { return *platform::OrvBraskPlugin::Find(); }
  platform::PublisherSdk& Sdk() const { return platform::PublisherSdk::Instance(); }

  // The plug-in's worker has delivered what it was sent, and a frame ran it.
  void Frame() {
    if (auto* plugin = platform::OrvBraskPlugin::Find()) plugin->WaitUntilDelivered();
    world.Step(1.0f / 60.0f);
  }

  engine::World world;
  engine::World::Scope scope{world};
  engine::Prefs& prefs = world.System<engine::Prefs>();
  platform::PublisherSdkSystem& sdkFrames = world.System<platform::PublisherSdkSystem>();
};

}  // namespace advertising::testing

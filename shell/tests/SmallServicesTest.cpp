/*
 * Checks the shell's small services one by one: device tiers and quality, the haptic rate limit,
 * analytics counters, sound and vibration settings, and the conversion helpers. Most keep static
 * state or write to engine-wide objects, so tests reset what they rely on and undo overrides at
 * the end. Limits and ramps that depend on time are tested by stepping a world by known amounts.
 */
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/quality/QualityManager.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/utilities/BoolExtensions.h"
#include "shell/utilities/DateTimeExtension.h"
#include "shell/utilities/DictionaryExtension.h"
#include "shell/utilities/StringExtension.h"

#include "platform/Clipboard.h"
#include "platform/Haptics.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/LogCapture.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

namespace shell {
namespace {

TEST(DeviceTier, Table) {
  struct Case {
    const char* cpu;
    const char* gpu;
    int ram;
    int vram;
    int tier;
  };
  // A recognised chip outranks its memory: the Adreno 740 gets tier 2 with 500 MB of video memory,
  // while the generic device gets 0 with 999. Names match in either case, as "apple a14" and
  // "MALI-G710" show. The generic rows sit around the limits: with 1500 MB of video memory, 5999
  // MB of RAM still gives 1 but 2999 gives 0, and 999 MB of video memory gives 0 even with 8000 MB
  // of RAM.
  const Case cases[] = {
      {"Apple A16 Bionic", "Apple GPU", 4000, 0, 2},
      {"apple a14", "", 2000, 0, 1},
      {"ARM", "Adreno 740", 4000, 500, 2},
      {"ARM", "Adreno 650", 4000, 500, 1},
      {"ARM", "Adreno 640", 4000, 500, 1},
      {"ARM", "MALI-G710 MC10", 4000, 500, 2},
      {"ARM", "Mali-G78", 4000, 500, 1},
      {"x86", "Generic", 8000, 2500, 2},
      {"x86", "Generic", 8000, 1500, 1},
      {"x86", "Generic", 8000, 999, 0},
      {"x86", "Generic", 5999, 1500, 1},
      {"x86", "Generic", 2999, 1500, 0},
      {"x86", "Generic", 3000, 999, 0},
  };
  for (const auto& c : cases) {
    platform::DeviceInfo device;
    device.processorType = c.cpu;
    device.graphicsDeviceName = c.gpu;
    device.systemMemorySize = c.ram;
    device.graphicsMemorySize = c.vram;
    EXPECT_EQ(QualityManager::GetDeviceTier(device), c.tier)
        << c.cpu << " / " << c.gpu << " / " << c.ram << " / " << c.vram;
  }
}

TEST(DeviceTier, LowTierRunsAt30WithoutShadows) {
  engine::World world;
  auto& settings = engine::QualitySettings::Current();
  QualityManager::Apply(0, settings);
  EXPECT_EQ(settings.targetFrameRate(), 30);
  EXPECT_EQ(settings.shadows(), engine::ShadowQuality::Disable);
  EXPECT_EQ(settings.shadowDistance(), 0.0f);
  EXPECT_EQ(settings.qualityLevel(), 0);
  EXPECT_TRUE(settings.lastChangeWasExpensive());
  // Applied to the same settings object, so tier 2 has to undo what tier 0 set: 30 frames become
  // 60 and the shadow distance goes from 0 to 20.
  QualityManager::Apply(2, settings);
  EXPECT_EQ(settings.targetFrameRate(), 60);
  EXPECT_EQ(settings.vSyncCount(), 0);
  EXPECT_EQ(settings.shadowDistance(), 20.0f);
  EXPECT_EQ(settings.qualityLevel(), 2);
}

TEST(DeviceTier, TheManagerSetsTheTierWhenCreated) {
  platform::DeviceInfo device;
  device.processorType = "Apple A13";
  device.graphicsDeviceName = "Apple GPU";
  device.systemMemorySize = 4000;
  // The override comes before the component, because the tier is worked out when the manager is
  // added. The log capture must be open by then too, or the tier line is missed.
  platform::DeviceInfo::SetOverride(device);
  engine::World world;
  engine::LogCapture log;
  world.CreateObject("Quality").AddComponent<QualityManager>();
  EXPECT_EQ(engine::QualitySettings::Current().qualityLevel(), 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info, "Tier: 1 | GPU: Apple GPU | CPU: Apple A13 | RAM: 4000MB"));
  platform::DeviceInfo::SetOverride(std::nullopt);
}

TEST(HapticRateLimit, ThreePulsesPerStrengthWithinATenthOfASecond) {
  engine::World world;
  // The pulse history is static, so pulses from an earlier test would use up part of the limit.
  Haptic::Reset();
  world.Step(1.0f);
  EXPECT_TRUE(Haptic::Light());
  EXPECT_TRUE(Haptic::Light());
  EXPECT_TRUE(Haptic::Light());
  EXPECT_FALSE(Haptic::Light()) << "the fourth in the same frame is refused";
  EXPECT_TRUE(Haptic::Medium()) << "each strength has its own limit";
  // The three light pulses came at 1.0 s. At 1.05 s they still fill the window; at 1.11 s they are
  // 0.11 s old and have dropped out.
  world.Step(0.05f);
  EXPECT_FALSE(Haptic::Light());
  world.Step(0.06f);
  EXPECT_TRUE(Haptic::Light());
  // Three light, one medium and one late light pulse. The two refused ones never reach the engine.
  EXPECT_EQ(engine::Haptics::Current().requests().size(), 5u);
}

TEST(HapticRateLimit, QueueArithmetic) {
  std::deque<float> queue;
  EXPECT_TRUE(Haptic::TryAdd(queue, 0.0f));
  EXPECT_TRUE(Haptic::TryAdd(queue, 0.05f));
  EXPECT_TRUE(Haptic::TryAdd(queue, 0.09f));
  // At 0.099 the pulse from 0.0 is still inside the window. The refused time must not be queued,
  // or it would fill the third place and block the next call as well.
  EXPECT_FALSE(Haptic::TryAdd(queue, 0.099f));
  EXPECT_TRUE(Haptic::TryAdd(queue, 0.101f)) << "the oldest fell out of the window";
  // Left are 0.05, 0.09 and 0.101.
  EXPECT_EQ(queue.size(), 3u);
}

TEST(AnalyticsCounters, BoostersBlocksAndStreaks) {
  engine::World world;
  AnalyticsHelper::Reset();
  AnalyticsHelper::UseBooster(BoosterType::Hammer);
  AnalyticsHelper::UseBooster(BoosterType::Hint);
  AnalyticsHelper::UseBooster(BoosterType::Shuffle);
  AnalyticsHelper::UseBooster(BoosterType::AdditionalMove);
  AnalyticsHelper::UseBlock();
  AnalyticsHelper::UseCoins(75);
  // The counter is a public static that callers may also raise directly; 75 and 10 make 85.
  AnalyticsHelper::coinsUsed += 10;
  // A hammer leaves its own count at 0, unlike the hint, whose count goes up by one.
  EXPECT_EQ(AnalyticsHelper::GetUsedBoosterCount(BoosterType::Hammer), 0);
  EXPECT_EQ(AnalyticsHelper::GetUsedBoosterCount(BoosterType::Hint), 1);
  EXPECT_EQ(AnalyticsHelper::GetTotalUsedBoosterCount(), 4);
  EXPECT_EQ(AnalyticsHelper::GetCoinsUsed(), 85);
  AnalyticsHelper::Reset();
  EXPECT_EQ(AnalyticsHelper::GetTotalUsedBoosterCount(), 0);
  EXPECT_EQ(AnalyticsHelper::GetCoinsUsed(), 0);

  AnalyticsHelper::UpdateStreak();
  AnalyticsHelper::UpdateStreak();
  EXPECT_EQ(AnalyticsHelper::GetCurrentWinStreak(), 2);
  EXPECT_EQ(AnalyticsHelper::GetMaxWinStreak(), 2);
  // Ends the current streak but keeps the best: after one more win the current streak is 1 and the
  // maximum still 2.
  AnalyticsHelper::ResetStreak();
  AnalyticsHelper::UpdateStreak();
  EXPECT_EQ(AnalyticsHelper::GetCurrentWinStreak(), 1);
  EXPECT_EQ(AnalyticsHelper::GetMaxWinStreak(), 2);

  AnalyticsHelper::TrackOpenShop();
  AnalyticsHelper::TrackOpenShop();
  AnalyticsHelper::SetUserAsPayer();
  EXPECT_EQ(AnalyticsHelper::GetTotalShopOpened(), 2);
  // Payer status is reported as a number, 1 once set, not as a bool.
  EXPECT_EQ(AnalyticsHelper::GetPayerUser(), 1);
}

TEST(Settings, FirstRunSoundOnVibrationOffAndTogglingSoundTwice) {
  engine::World world;
  auto& root = world.CreateObject("Root");
  auto& settings = root.AddComponent<GameSettingsMgr>();
  auto& sounds = root.AddComponent<SoundsMgr>();
  // The toggles play their click through this agent. It points into a local world and is reset
  // before that world ends.
  SoundsMgr::Agent = &sounds;
  settings.Init();
  EXPECT_TRUE(GameSettingsMgr::IsSoundEnabled());
  EXPECT_FALSE(GameSettingsMgr::IsHapticEnabled());
  EXPECT_EQ(engine::AudioListener::Current().volume(), 1.0f);
  EXPECT_FALSE(platform::Haptics::IsEnabled());
  platform::Haptics::ClearRecord();
  engine::Haptics::Current().Light();
  EXPECT_TRUE(platform::Haptics::Pulses().empty()) << "vibration is off on a first run";

  // The setting changes before the click is played, so the click that turns sound off is silent
  // and the one that turns it on is heard. Both count as played, hence the play count of 2.
  settings.HandleSoundToggle();
  EXPECT_EQ(engine::AudioListener::Current().volume(), 0.0f);
  EXPECT_EQ(sounds.buttonSound->audibleVolume(), 0.0f) << "the first click is muted";
  settings.HandleSoundToggle();
  EXPECT_TRUE(GameSettingsMgr::IsSoundEnabled());
  EXPECT_EQ(sounds.buttonSound->playCount(), 2);
  EXPECT_EQ(sounds.buttonSound->audibleVolume(), 1.0f);

  settings.HandleHapticToggle();
  EXPECT_TRUE(platform::Haptics::IsEnabled());
  engine::Haptics::Current().Light();
  // Just the one pulse: the call made while vibration was off was not recorded, and the toggle
  // adds none itself.
  EXPECT_EQ(platform::Haptics::Pulses().size(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HapticEnabledPref"), 1);
  settings.HandleHapticToggle();
  EXPECT_FALSE(platform::Haptics::IsEnabled());
  platform::Haptics::ClearRecord();
  SoundsMgr::Agent.Reset();
}

TEST(Sounds, CashPitchRisesButNeverPastThree) {
  engine::World world;
  auto& sounds = world.CreateObject("Sounds").AddComponent<SoundsMgr>();
  ASSERT_TRUE(sounds.cashSound);
  sounds.StartCashSound();
  world.RunFor(1.0f);
  // The pitch climbs by about 1 per second from 1.0. The tolerance allows for the ramp advancing
  // in frame steps.
  EXPECT_NEAR(sounds.cashSound->pitch(), 2.0f, 0.05f);
  world.RunFor(10.0f);
  // After 11 seconds an unlimited ramp would be near 12, so the value must be exactly the cap.
  EXPECT_EQ(sounds.cashSound->pitch(), 3.0f);
  sounds.StopCashSound();
  EXPECT_FALSE(sounds.cashSound->isPlaying());
  // Starting again must rewind both the pitch and the position, or the second run would begin at
  // the high pitch of the first.
  sounds.StartCashSound();
  EXPECT_EQ(sounds.cashSound->pitch(), 1.0f);
  EXPECT_EQ(sounds.cashSound->time(), 0.0f);
  EXPECT_TRUE(sounds.cashSound->loop());
  EXPECT_EQ(sounds.winSound->clip().id, "win");
}

TEST(Extensions, IsoFormatBoolsAndDictionaries) {
  using namespace std::chrono;
  const sys_days day = year{2026} / December / 27;
  // Single-digit parts and 42 milliseconds are chosen to show the zero padding: 09:05:07.042.
  const auto instant = day + hours{9} + minutes{5} + seconds{7} + milliseconds{42};
  EXPECT_EQ(DateTimeExtension::ToIsoFormat(instant), "2026-12-27T09:05:07.042Z");

  EXPECT_EQ(BoolExtensions::ToInt(true), 1);
  // An empty optional stays empty and does not turn into 0, which is kept for a real false.
  EXPECT_EQ(BoolExtensions::ToInt(std::optional<bool>{}), std::nullopt);
  EXPECT_EQ(BoolExtensions::ToInt(std::optional<bool>{false}), 0);

  std::map<std::string, nlohmann::json> map;
  // The result tells whether the key was free, not whether something was stored: a null value is
  // skipped and still gives true. In the end only "cpm" and "fallback" are in the map.
  EXPECT_TRUE(DictionaryExtension::AddIfNotNull(map, "none", std::optional<double>{}));
  EXPECT_TRUE(DictionaryExtension::AddIfNotNull(map, "cpm", std::optional<double>{1.5}));
  EXPECT_TRUE(DictionaryExtension::AddIfNotNull(map, "empty", ""));
  EXPECT_TRUE(DictionaryExtension::AddIfNotNull(map, "fallback", "", std::optional<std::string>{"n/a"}));
  // The value already there wins, so "cpm" stays 1.5.
  EXPECT_FALSE(DictionaryExtension::AddIfNotNull(map, "cpm", std::optional<int>{2}))
      << "a present key is refused";
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map["cpm"], 1.5);
  EXPECT_EQ(map["fallback"], "n/a");

  StringExtension::CopyToClipboard("code 1234");
  EXPECT_EQ(platform::Clipboard::GetText(), "code 1234");
}

TEST(Extensions, LocalTimeIsConvertedToUtc) {
  // POSIX zone strings count hours west of Greenwich as positive, so -2 lies two hours east and
  // noon local time is 10:00 UTC.
  setenv("TZ", "XST-2", 1);  // a fixed UTC+2 zone, no time-zone database needed
  // Makes the C library read TZ again; needed after each change of the variable.
  tzset();
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 6 is July.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 6;
  local.tm_mday = 1;
  local.tm_hour = 12;
  EXPECT_EQ(DateTimeExtension::ToIsoFormat(local, 5), "2026-07-01T10:00:00.005Z");
  // The environment belongs to the whole process, so the zone must not stay set for other tests.
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace shell

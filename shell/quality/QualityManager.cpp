/*
 * Picks a tier from the device's processor and graphics names, falls back on memory sizes when no
 * name matches, and applies that tier to the quality settings. Awake runs both steps for the
 * current device and logs the outcome; the static functions can also be called with a given device
 * or settings object.
 */
#include "shell/quality/QualityManager.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>

namespace shell {

namespace {

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char
  // parameter.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](std::string_view part) { return text.find(part) != std::string::npos; });
}

}  // namespace

int QualityManager::GetDeviceTier() { return GetDeviceTier(platform::DeviceInfo::Current()); }

int QualityManager::GetDeviceTier(const platform::DeviceInfo& device) {
  const std::string cpu = Lower(device.processorType);
  const std::string gpu = Lower(device.graphicsDeviceName);
  // The first match wins, so the order matters: processor, then graphics chip, then memory. The
  // parts are in lower case to suit the lowered names; "mali-g77" also finds "Mali-G77 MC9".
  if (ContainsAny(cpu, {"a15", "a16", "a17"})) return 2;
  if (ContainsAny(cpu, {"a13", "a14"})) return 1;
  if (ContainsAny(gpu, {"adreno 73", "adreno 74"})) return 2;
  if (ContainsAny(gpu, {"adreno 64", "adreno 65"})) return 1;
  if (ContainsAny(gpu, {"mali-g710", "mali-g715"})) return 2;
  if (ContainsAny(gpu, {"mali-g77", "mali-g78"})) return 1;
  // With 8000 of system and 1500 of graphics memory the tier is 1; with 8000 and 500 it is 0.
  // Below 6000 the best is 1, so 4000 with 2000 gives 1.
  if (device.systemMemorySize >= 6000) {
    if (device.graphicsMemorySize >= 2000) return 2;
    if (device.graphicsMemorySize >= 1000) return 1;
    return 0;
  }
  if (device.systemMemorySize >= 3000 && device.graphicsMemorySize >= 1000) return 1;
  return 0;
}

void QualityManager::Apply(int tier, engine::QualitySettings& settings) {
  settings.SetQualityLevel(tier, true);
  settings.SetVSyncCount(0);
  settings.SetTargetFrameRate(tier == 0 ? 30 : 60);
  settings.SetShadowDistance(tier == 0 ? 0.0f : 20.0f);
  // Tiers 1 and 2 keep the shadow mode in force after SetQualityLevel.
  if (tier == 0) settings.SetShadows(engine::ShadowQuality::Disable);
}

void QualityManager::Awake() {
  const platform::DeviceInfo device = platform::DeviceInfo::Current();
  const int tier = GetDeviceTier(device);
  Apply(tier, engine::QualitySettings::Current());
  engine::Log::Info("Tier: " + std::to_string(tier) + " | GPU: " + device.graphicsDeviceName + " | CPU: " +
                        device.processorType + " | RAM: " + std::to_string(device.systemMemorySize) + "MB",
                    "Quality");
}

}  // namespace shell

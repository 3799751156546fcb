#pragma once

#include "advertising/OrvAdData.h"
#include "advertising/OrvAdsCounters.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace advertising {

// The publisher signals' saved values in the preferences store. A missing,
// empty or unreadable value reads as empty (no records, zero, 0); failures
// to read or write are swallowed: the signals are never worth a crash.
struct OrvSignalsHelper {
  static std::vector<OrvAdData> LoadAds(const char* key);
  static void SaveAds(const char* key, const std::vector<OrvAdData>& ads);
  static OrvAdsAmount LoadAmount(const char* key);
  static void SaveAmount(const char* key, const OrvAdsAmount& amount);
  static int LoadInt(const char* key);
  static void SaveInt(const char* key, int value);

  // The first purchases the SDK has received (at most 20), each as
  // {"id", "type", "price", "currency"}; empty on any failure.
  static nlohmann::ordered_json GetUserPurchases();

  // "Now" for the signals' dates (UTC); tests fix it. NowText is it in the
  // signals' date form, "yyyy-MM-ddTHH:mm:ss.fffZ".
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static std::chrono::system_clock::time_point Now();
  static void SetClock(Clock clock);
  static std::string NowText();
};

}  // namespace advertising

/*
 * Keeps the signals' history as JSON texts and plain integers in PlayerPrefs, and supplies
 * purchases and the current time. Loading goes through ReadJson and then a check of the JSON kind,
 * which is what turns bad data into empty results; saving goes through OrvSignalsJson::Dump and
 * WriteText. The clock is the only state held here, shared by all callers under a mutex.
 */
#include "advertising/OrvSignalsHelper.h"

#include "advertising/OrvJsonFields.h"
#include "advertising/OrvSignalsConstants.h"
#include "advertising/OrvSignalsJson.h"

#include "shell/sdk/UserPurchasedProducts.h"
#include "shell/utilities/DateTimeExtension.h"

#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <mutex>

namespace advertising {

namespace {

nlohmann::json ReadJson(const char* key) {
  try {
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty()) return nullptr;
    // With exceptions off, a parse error gives a discarded value, which is neither array nor
    // object, so the loaders' kind checks reject it just like null.
    return nlohmann::json::parse(text, nullptr, false);  // discarded on a parse error
  } catch (...) {
    return nullptr;
  }
}

void WriteText(const char* key, const std::string& text) {
  try {
    // Two kinds of failure are dropped: the returned error here and an exception below.
    engine::PlayerPrefs::SetString(key, text).IgnoreError();
  } catch (...) {
  }
}

const char* TypeName(shell::PurchaseProductType type) {
  switch (type) {
    case shell::PurchaseProductType::Consumable:
      return "Consumable";
    case shell::PurchaseProductType::NonConsumable:
      return "NonConsumable";
    case shell::PurchaseProductType::Subscription:
      return "Subscription";
    case shell::PurchaseProductType::Unknown:
      break;
  }
  // Reached by Unknown and by a value outside the enum.
  return "Unknown";
}

std::mutex clockMutex;
OrvSignalsHelper::Clock clock;

}  // namespace

std::vector<OrvAdData> OrvSignalsHelper::LoadAds(const char* key) {
  std::vector<OrvAdData> ads;
  const nlohmann::json json = ReadJson(key);
  if (!json.is_array()) return ads;
  for (const auto& item : json) ads.push_back(OrvAdData::FromJson(item));
  return ads;
}

void OrvSignalsHelper::SaveAds(const char* key, const std::vector<OrvAdData>& ads) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const OrvAdData& ad : ads) json.push_back(ad.ToJson());
  WriteText(key, OrvSignalsJson::Dump(json));
}

OrvAdsAmount OrvSignalsHelper::LoadAmount(const char* key) {
  OrvAdsAmount amount;
  const nlohmann::json json = ReadJson(key);
  if (!json.is_object()) return amount;
  // Each amount falls back alone: {"FsAmount":2} loads as 2 and 0.
  amount.FsAmount = OrvJsonFields::Number(json, "FsAmount").value_or(0.0);
  amount.RvAmount = OrvJsonFields::Number(json, "RvAmount").value_or(0.0);
  return amount;
}

void OrvSignalsHelper::SaveAmount(const char* key, const OrvAdsAmount& amount) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["FsAmount"] = amount.FsAmount;
  json["RvAmount"] = amount.RvAmount;
  WriteText(key, OrvSignalsJson::Dump(json));
}

int OrvSignalsHelper::LoadInt(const char* key) {
  try {
    return engine::PlayerPrefs::GetInt(key, 0);
  } catch (...) {
    return 0;
  }
}

void OrvSignalsHelper::SaveInt(const char* key, int value) {
  try {
    engine::PlayerPrefs::SetInt(key, value).IgnoreError();
  } catch (...) {
  }
}

nlohmann::ordered_json OrvSignalsHelper::GetUserPurchases() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  try {
    const auto& all = shell::UserPurchasedProducts::All;
    // With 25 purchases only the first 20 in the list's order are taken.
    const std::size_t count = std::min(OrvSignalsConstants::SESSION_CAPACITY, all.size());
    for (std::size_t i = 0; i < count; ++i) {
      const shell::UserPurchasedProduct& product = all[i];
      nlohmann::ordered_json entry = nlohmann::ordered_json::object();
      // Missing details leave their keys out, while "type" is written for every entry; a currency
      // appears only beside a price.
      if (!product.ProductId.empty()) entry["id"] = product.ProductId;
      entry["type"] = TypeName(product.ProductType);
      if (product.LocalizedPriceInfo) {
        entry["price"] = product.LocalizedPriceInfo->price;
        if (!product.LocalizedPriceInfo->isoCurrencyCode.empty())
          entry["currency"] = product.LocalizedPriceInfo->isoCurrencyCode;
      }
      list.push_back(std::move(entry));
    }
  } catch (...) {
    // A failure midway also drops the entries gathered so far.
    return nlohmann::ordered_json::array();
  }
  return list;
}

std::chrono::system_clock::time_point OrvSignalsHelper::Now() {
  std::lock_guard lock(clockMutex);
  // The set clock runs while the mutex is held, so it must not itself call Now or SetClock.
  return clock ? clock() : std::chrono::system_clock::now();
}

// An empty function brings the system clock back.
void OrvSignalsHelper::SetClock(Clock fixed) {
  std::lock_guard lock(clockMutex);
  clock = std::move(fixed);
}

std::string OrvSignalsHelper::NowText() { return shell::DateTimeExtension::ToIsoFormat(Now()); }

}  // namespace advertising

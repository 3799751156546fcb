/*
 * Creates a completed level's reward entry and converts the pending list to JSON text and back.
 * Reading is all or nothing: one bad entry makes the whole text an error, so no shortened list can
 * pass for the saved one.
 */
#include "progression/rules/MetaPendingRewards.h"

#include <nlohmann/json.hpp>

namespace progression::MetaLevel {
namespace {

using Json = nlohmann::json;

constexpr int MaxLevel = 1'000'000'000;

bool WholeIn(const Json& value, int least, int most) {
  // A number written with a fraction, even 2.0, is refused. The value is read in 64 bits so that
  // the range is tested before it is narrowed to int.
  if (!value.is_number_integer()) return false;
  const auto n = value.get<std::int64_t>();
  return n >= least && n <= most;
}

base::Result<MetaPendingRewards::Entry> ParseEntry(const Json& item) {
  const base::Error bad{"saved meta rewards: not a reward entry"};
  // The keys are checked first because indexing a const JSON object by a missing key is undefined.
  // The size of 3 also rules out additional keys.
  if (!item.is_object() || item.size() != 3 || !item.contains("level") || !item.contains("coins") ||
      !item.contains("rings"))
    return bad;
  if (!WholeIn(item["level"], 0, MaxLevel) || !WholeIn(item["coins"], 0, MaxLevel) ||
      !item["rings"].is_array())
    return bad;
  MetaPendingRewards::Entry entry;
  entry.level = item["level"].get<int>();
  entry.coins = item["coins"].get<int>();
  for (const Json& ring : item["rings"]) {
    if (!ring.is_array() || ring.size() != 2 || !WholeIn(ring[0], 0, 6) || !WholeIn(ring[1], 0, 8))
      return bad;
    entry.rings.push_back({ring[0].get<int>(), ring[1].get<int>()});
  }
  return entry;
}

}  // namespace

MetaPendingRewards::Entry MetaPendingRewards::For(int level) {
  return {level, Level::MetaLevelRules::CoinsPerLevel, Level::MetaLevelRules::Rings(level)};
}

std::string MetaPendingRewards::ToText() const {
  Json list = Json::array();
  for (const Entry& entry : entries) {
    Json rings = Json::array();
    // Two plain numbers in braces become a JSON array, while the string-led pairs below become an
    // object.
    for (const Level::MetaRing& ring : entry.rings) rings.push_back({ring.metal, ring.gem});
    list.push_back({{"level", entry.level}, {"coins", entry.coins}, {"rings", rings}});
  }
  return list.dump();
}

base::Result<MetaPendingRewards> MetaPendingRewards::Parse(std::string_view text) {
  MetaPendingRewards rewards;
  if (text.empty()) return rewards;
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  const Json list = Json::parse(text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) return base::Error{"saved meta rewards: not a JSON list"};
  for (const Json& item : list) {
    auto entry = ParseEntry(item);
    if (!entry) return entry.error();
    rewards.entries.push_back(std::move(entry).value());
  }
  return rewards;
}

}  // namespace progression::MetaLevel

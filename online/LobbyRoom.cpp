#include "online/LobbyRoom.h"

#include <charconv>
#include <cstdlib>

namespace online {
namespace {

std::optional<std::int64_t> Decimal(const platform::LobbyEntry& entry, const std::string& key) {
  const auto it = entry.data.find(key);
  if (it == entry.data.end() || it->second.empty()) return std::nullopt;
  std::int64_t value = 0;
  const std::string& text = it->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string LobbyRoom::Name(StakeTier stake, int random) {
  return "1v1_" + std::string(StakeTierName(stake)) + "_" + std::to_string(random);
}

std::map<std::string, std::string> LobbyRoom::Data(StakeTier stake, const std::string& relayCode,
                                                   std::int64_t createdAt, int elo, bool isPrivate) {
  std::map<std::string, std::string> data{
      {"Stake", std::to_string(static_cast<std::int32_t>(stake))},
      {"RelayCode", relayCode},
      {"CreatedAt", std::to_string(createdAt)},
  };
  if (!isPrivate) data["AvgMMR"] = std::to_string(elo);
  return data;
}

std::optional<platform::LobbyEntry> LobbyRoom::Choose(const std::vector<platform::LobbyEntry>& entries,
                                                      int ownElo, std::int64_t now) {
  std::optional<platform::LobbyEntry> best;
  std::int64_t bestGap = 0;
  for (const platform::LobbyEntry& entry : entries) {
    const auto created = Decimal(entry, "CreatedAt");
    const auto rating = Decimal(entry, "AvgMMR");
    if (!created || !rating || now - *created > kMaxAgeSeconds) continue;
    const std::int64_t gap = std::llabs(*rating - ownElo);
    if (!best || gap < bestGap) {
      best = entry;
      bestGap = gap;
    }
  }
  return best;
}

}  // namespace online

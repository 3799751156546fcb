/*
 * Builds the race settings either from JSON text or from built-in values. Parse checks the root's
 * fields, reads the three numbers and then descends through ReadList and ReadReward, one call per
 * rank and per prize. The first error ends the whole read, so a caller gets complete settings or
 * none. The path passed down as `at` grows with each level, which lets an error name the exact
 * field.
 */
#include "progression/rules/RaceSettings.h"

#include <string>

#include "base/AssetReader.h"

namespace progression {
namespace {

constexpr const char* File = RaceSettings::ResourceName;

// Shared reader for the whole numbers of the file; `least` and `most` are the limits handed to
// ReadWhole, and the key is appended to the path for its error.
base::Result<int> Whole(const base::AssetJson& object, const char* key, int least, int most,
                        const base::AssetField& at) {
  const auto value = base::ReadWhole(object[key], least, most, at / key);
  if (!value) return value.error();
  return static_cast<int>(value.value());
}

base::Result<RewardGroup> ReadReward(const base::AssetJson& entry, const base::AssetField& at) {
  if (auto error = base::CheckFields(entry, {"type", "value"}, at)) return *error;
  RewardGroup group;
  bool known = false;
  for (RewardType type : {RewardType::Coins, RewardType::Swap, RewardType::Rainbow, RewardType::Shuffle}) {
    // The string test comes first, so get runs only on a string. Names must match RewardTypeName
    // exactly, so a new type needs an entry in this loop, in that switch and in the error text
    // below.
    if (entry["type"].is_string() && entry["type"].get<std::string>() == RewardTypeName(type)) {
      group.rewardType = type;
      known = true;
    }
  }
  if (!known) return (at / "type").Fail("is not Coins, Swap, Rainbow or Shuffle");
  // The least value is 1: a rank without some prize leaves the entry out instead of writing 0.
  const auto value = Whole(entry, "value", 1, RaceSettings::MaxRewardValue, at);
  if (!value) return value.error();
  group.rewardValue = value.value();
  return group;
}

base::Result<Rewardlist> ReadList(const base::AssetJson& entry, const base::AssetField& at) {
  if (auto error = base::CheckFields(entry, {"rewards"}, at)) return *error;
  const base::AssetJson& rewards = entry["rewards"];
  if (!rewards.is_array()) return (at / "rewards").Fail("expected a list");
  Rewardlist list;
  // An empty list passes and gives a rank without prizes.
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    auto reward = ReadReward(rewards[i], (at / "rewards")[i]);
    if (!reward) return reward.error();
    list.rewards.push_back(reward.value());
  }
  return list;
}

}  // namespace

base::Result<RaceSettings> RaceSettings::Parse(std::string_view json) {
  const auto document = base::ParseAsset(json, File);
  if (!document) return document.error();
  const base::AssetJson& root = document.value();
  const base::AssetField top(File);
  if (auto error = base::CheckFields(
          root, {"participantsCount", "targetPoints", "rubberbandingEffect", "rewards"}, top))
    return *error;
  RaceSettings settings;
  const auto count = Whole(root, "participantsCount", MinParticipants, MaxParticipants, top);
  if (!count) return count.error();
  settings._participantsCount = count.value();
  const auto target = Whole(root, "targetPoints", 1, MaxTarget, top);
  if (!target) return target.error();
  settings._targetPoints = target.value();
  const auto pull = Whole(root, "rubberbandingEffect", 0, MaxRubberbanding, top);
  if (!pull) return pull.error();
  settings._rubberbandingEffect = pull.value();
  const base::AssetJson& lists = root["rewards"];
  if (!lists.is_array()) return (top / "rewards").Fail("expected a list");
  // The count has to be read before this comparison. A file with 5 participants and 4 lists fails
  // here, so every rank from 0 to 4 can index the rewards.
  if (static_cast<int>(lists.size()) != settings._participantsCount)
    return (top / "rewards")
        .Fail("There should be one reward per participant: " + std::to_string(lists.size()) + " lists for " +
              std::to_string(settings._participantsCount) + " participants");
  for (std::size_t i = 0; i < lists.size(); ++i) {
    auto list = ReadList(lists[i], (top / "rewards")[i]);
    if (!list) return list.error();
    settings._rewards.push_back(list.value());
  }
  return settings;
}

RaceSettings RaceSettings::Defaults() {
  RaceSettings settings;
  // Both tables are indexed by rank and hold five entries, the default participant count; raising
  // that default without extending them would read past their end.
  const int coins[] = {500, 300, 200, 100, 50};
  const int shuffles[] = {3, 2, 1, 0, 0};
  for (int rank = 0; rank < settings._participantsCount; ++rank) {
    Rewardlist list;
    list.rewards.push_back({RewardType::Coins, coins[rank]});
    // A 0 means no shuffle prize, so ranks 3 and 4 get coins only, in line with the least value of
    // 1 that Parse accepts.
    if (shuffles[rank] > 0) list.rewards.push_back({RewardType::Shuffle, shuffles[rank]});
    settings._rewards.push_back(list);
  }
  return settings;
}

const char* RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Coins:
      return "Coins";
    case RewardType::Swap:
      return "Swap";
    case RewardType::Rainbow:
      return "Rainbow";
    case RewardType::Shuffle:
      return "Shuffle";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "Unknown";
}

}  // namespace progression

/*
 * Turns the stars earned into a completion share and a button fill, and reads the number of
 * challenges from its JSON asset. Parsing stops at the first failed check and hands back that
 * error.
 */
#include "progression/rules/ChallengeRules.h"

#include <algorithm>

#include "base/AssetReader.h"

namespace progression {

float ChallengeRules::CompletionPart(const std::vector<int>& stars) {
  if (stars.empty()) return 0;
  int sum = 0;
  for (int s : stars) sum += s;
  // The divisor is computed as a std::size_t and both sides become floats before dividing, so no
  // fraction is lost: stars 3, 1 and 0 give 4 / 9, about 0.44.
  return static_cast<float>(sum) / static_cast<float>(stars.size() * MaxStars);
}

float ChallengeRules::ButtonFill(float completion) {
  return completion < 0 ? 0.02f : 0.02f + 0.98f * std::min(completion, 1.0f);
}

base::Result<ChallengeSettings> ChallengeSettings::Parse(std::string_view json) {
  const auto document = base::ParseAsset(json, ResourceName);
  if (!document) return document.error();
  const base::AssetField top(ResourceName);
  if (auto error = base::CheckFields(document.value(), {"challengesCnt"}, top)) return *error;
  const auto count =
      base::ReadWhole(document.value()["challengesCnt"], 0, MaxChallenges, top / "challengesCnt");
  if (!count) return count.error();
  ChallengeSettings settings;
  settings.ChallengesCnt = static_cast<int>(count.value());
  return settings;
}

}  // namespace progression

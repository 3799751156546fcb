/*
 * Reads the daily tasks from JSON into typed items, and supplies a built-in list, the lookup by
 * day and the names of kinds and crowns. Parsing checks the outer shape first, then reads the
 * entries one by one; the first bad one ends it with an error, so a partly read list is never
 * returned. The reader recognises words by comparing them with the output of the name functions,
 * which ties the file's spelling to those functions.
 */
#include "progression/rules/DailyTaskList.h"

#include <optional>
#include <string>

#include "base/AssetReader.h"

namespace progression {
namespace {

constexpr const char* File = DailyRewardsSO::ResourceName;

// Finds the enumerator whose name equals the JSON string exactly, case included; a value that is
// not a string gives none. The table's length is deduced, so a table can grow without a separate
// count.
template <class Enum, std::size_t N>
std::optional<Enum> Named(const base::AssetJson& value, const Enum (&all)[N], const char* (*name)(Enum)) {
  if (!value.is_string()) return std::nullopt;
  for (Enum e : all)
    if (value.get<std::string>() == name(e)) return e;
  return std::nullopt;
}

// The kinds a file may use. A new kind must be added here as well as in DailyTaskKindName, or the
// reader rejects it.
constexpr DailyRewardItemToPassType Kinds[] = {DailyRewardItemToPassType::Level,
                                               DailyRewardItemToPassType::Chess,
                                               DailyRewardItemToPassType::Money,
                                               DailyRewardItemToPassType::AnyRing,
                                               DailyRewardItemToPassType::BrowseRing,
                                               DailyRewardItemToPassType::SilverRing,
                                               DailyRewardItemToPassType::GoldRing,
                                               DailyRewardItemToPassType::DiamondRing,
                                               DailyRewardItemToPassType::DoubleDiamondRing,
                                               DailyRewardItemToPassType::TrippleDiamondRing,
                                               DailyRewardItemToPassType::MegaRing};
constexpr CrownType Crowns[] = {CrownType::None, CrownType::Bronze, CrownType::Silver, CrownType::Gold};

base::Result<DailyRewardItem> ReadTask(const base::AssetJson& entry, const base::AssetField& at) {
  // Comes before the lookups by key below, which count on these fields.
  if (auto error = base::CheckFields(entry, {"kind", "amount", "crown"}, at)) return *error;
  DailyRewardItem item;
  const auto kind = Named(entry["kind"], Kinds, DailyTaskKindName);
  if (!kind) return (at / "kind").Fail("is not a daily task kind (Level, Chess, Money, AnyRing, ...)");
  item.ItemToPass = *kind;
  // The range is checked before the value is narrowed to int below; 0 is refused, so a task asks
  // for at least one item.
  const auto amount = base::ReadWhole(entry["amount"], 1, DailyRewardsSO::MaxAmount, at / "amount");
  if (!amount) return amount.error();
  item.ItemToCompleteDailyTaskAmount = static_cast<int>(amount.value());
  const auto crown = Named(entry["crown"], Crowns, CrownName);
  if (!crown) return (at / "crown").Fail("is not None, Bronze, Silver or Gold");
  item.crownType = *crown;
  return item;
}

}  // namespace

base::Result<DailyRewardsSO> DailyRewardsSO::Parse(std::string_view json) {
  const auto document = base::ParseAsset(json, File);
  if (!document) return document.error();
  const base::AssetField top(File);
  if (auto error = base::CheckFields(document.value(), {"tasks"}, top)) return *error;
  const base::AssetJson& tasks = document.value()["tasks"];
  // Refusing an empty list here also protects GetItemByDay, which takes a remainder by the number
  // of tasks.
  if (!tasks.is_array() || tasks.empty() || tasks.size() > MaxTasks)
    return (top / "tasks").Fail("expected a list of 1 to " + std::to_string(MaxTasks) + " tasks");
  DailyRewardsSO list;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // The index goes into the field path, so that an error can point to the entry at fault.
    auto item = ReadTask(tasks[i], (top / "tasks")[i]);
    if (!item) return item.error();
    list.DailyRewardItems.push_back(item.value());
  }
  return list;
}

DailyRewardsSO DailyRewardsSO::Defaults() {
  using K = DailyRewardItemToPassType;
  // Seven tasks, with crowns on the third, fifth and seventh. The braces fill the members by
  // position, so reordering the fields of an item would change what these values mean.
  return {{{K::Chess, 1, CrownType::None},
           {K::Chess, 1, CrownType::None},
           {K::Chess, 2, CrownType::Bronze},
           {K::Chess, 1, CrownType::None},
           {K::Chess, 2, CrownType::Silver},
           {K::Chess, 1, CrownType::None},
           {K::Chess, 3, CrownType::Gold}}};
}

const DailyRewardItem& DailyRewardsSO::GetItemByDay(int day) const {
  const int n = Count();
  // Day 1 is the first task. With 7 tasks, day 8 wraps to index 0 and day 0 to (-1 + 7) % 7 = 6.
  // The list must not be empty, and the returned reference lasts only as long as its element.
  const int index = ((day - 1) % n + n) % n;
  return DailyRewardItems[static_cast<std::size_t>(index)];
}

// These words are also what the file must contain, so changing one, even its spelling, makes
// existing files fail to parse.
const char* DailyTaskKindName(DailyRewardItemToPassType kind) {
  switch (kind) {
    case DailyRewardItemToPassType::Level:
      return "Level";
    case DailyRewardItemToPassType::Chess:
      return "Chess";
    case DailyRewardItemToPassType::Money:
      return "Money";
    case DailyRewardItemToPassType::AnyRing:
      return "AnyRing";
    case DailyRewardItemToPassType::BrowseRing:
      return "BrowseRing";
    case DailyRewardItemToPassType::SilverRing:
      return "SilverRing";
    case DailyRewardItemToPassType::GoldRing:
      return "GoldRing";
    case DailyRewardItemToPassType::DiamondRing:
      return "DiamondRing";
    case DailyRewardItemToPassType::DoubleDiamondRing:
      return "DoubleDiamondRing";
    case DailyRewardItemToPassType::TrippleDiamondRing:
      return "TrippleDiamondRing";
    case DailyRewardItemToPassType::MegaRing:
      return "MegaRing";
  }
  return "Unknown";
}

// Having no crown is written as the word "None" in the file; a null there is refused, because only
// strings are matched.
const char* CrownName(CrownType crown) {
  switch (crown) {
    case CrownType::None:
      return "None";
    case CrownType::Bronze:
      return "Bronze";
    case CrownType::Silver:
      return "Silver";
    case CrownType::Gold:
      return "Gold";
  }
  return "Unknown";
}

}  // namespace progression

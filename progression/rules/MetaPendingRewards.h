#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "progression/rules/MetaLevelRules.h"

namespace progression::MetaLevel {

// The rewards of completed meta levels not yet handed out. A completed level's
// rewards are written here in the same save that moves the level index on, and
// each part leaves the list only once it has been given, so a quit at any
// moment, or a level completed while the meta was not on screen, loses none.
// Saved as JSON text: [{"level": 2, "coins": 25, "rings": [[1, 4], [1, 5]]}].
struct MetaPendingRewards {
  static constexpr const char* Key = "MetaPendingRewards";

  struct Entry {
    int level = 0;
    int coins = 0;
    std::vector<Level::MetaRing> rings;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;

  // What completing the level at ever-growing index `level` gives.
  static Entry For(int level);
  bool Empty() const { return entries.empty(); }

  std::string ToText() const;
  // Empty text reads as nothing pending; anything unreadable is an error.
  static base::Result<MetaPendingRewards> Parse(std::string_view text);
};

}  // namespace progression::MetaLevel

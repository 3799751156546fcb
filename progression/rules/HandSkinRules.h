#pragma once

namespace progression {

// Which skins of the hand are open and worn. Saved numbers from an older build or a
// damaged store are brought back into the table: at least one skin is always open,
// never more than the table holds, and the worn skin is one the table has.
struct HandSkinRules {
  // Vertical distance between two buttons of the skin column.
  static constexpr float ButtonStep = 160.0f;

  // The open skins for a saved count (0 with an empty table).
  static int Unlocked(int saved, int tableSize);
  // The worn skin for a saved choice, clamped into the table (0 with an empty one).
  static int Selected(int saved, int tableSize);
  // The skin the next unlock opens, or -1 when every skin is open.
  static int NextUnlock(int unlocked, int tableSize);
  // A button's height under the first one.
  static float ButtonOffset(int id) { return -ButtonStep * static_cast<float>(id); }
};

}  // namespace progression

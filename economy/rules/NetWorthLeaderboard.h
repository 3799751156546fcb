#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace economy {

// The imagined world ranking beside the money box: places and amounts come
// from a fixed table of points joined by straight lines, names from a fixed
// list for the top places and the built-in surname list for the rest.
class NetWorthLeaderboard {
 public:
  struct Point {
    std::int64_t place;
    std::int64_t money;
  };
  // Money ascending, places descending.
  static const std::array<Point, 20>& Points();
  // The names of places 1 to 19.
  static const std::array<std::string_view, 19>& FixedNames();

  // Place 1 from the table's top amount on; amounts below its first point take
  // that point's place.
  static int GetPlaceByMoney(std::int64_t value);
  // The table's top amount from place 1 up; places beyond its last point take
  // that point's amount.
  static std::int64_t GetMoneyByPlace(std::int64_t place);

  // The surnames of the built-in list: one per line (a CR before the line feed
  // is dropped), visited 1000 lines apart round the list, keeping the lines of
  // one to five letters.
  static std::vector<std::string> ReadLastNames(std::string_view text);
  // A fixed name for places 1 to 19, a surname above (the fixed names again
  // when there are no surnames).
  static std::string GetNameByPlace(std::int64_t place, const std::vector<std::string>& lastNames);

  // The four rows around the player at `place`: two above (hidden beyond the
  // first place), then the holders of `place` and `place + 1`, each shown one
  // place lower, below the player.
  struct Row {
    bool shown = false;
    int place = 0;
    std::string name;
    std::int64_t money = 0;
  };
  static std::array<Row, 4> OtherRows(int place, const std::vector<std::string>& lastNames);

  // Whether another player's row at `place` shows the verified mark: a few of
  // the crowded places, most of the middle ones, all of the top thousand.
  static bool CheckmarkShown(int place);
};

}  // namespace economy

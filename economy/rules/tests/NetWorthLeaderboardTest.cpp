#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "economy/rules/NetWorthLeaderboard.h"

namespace economy {
namespace {

using Board = NetWorthLeaderboard;

TEST(NetWorthLeaderboard, PlacesAreInterpolatedBetweenTheTablesPoints) {
  const struct {
    std::int64_t money;
    int place;
  } cases[] = {
      {0, 297'000'000},        {1'000, 286'000'000},  // 297,000,000 - 16,500,000 x 1,000 / 1,500
      {1'000'000, 20'200'000}, {150'000'000'000, 5},  // 10 - 9 x 80 / 130, truncated toward zero
      {199'999'999'999, 2},    {200'000'000'000, 1},   {900'000'000'000, 1},
      {-10'000, 326'700'000},  {-50'000, 326'700'000},  // below the table: its first place
  };
  for (const auto& c : cases) EXPECT_EQ(Board::GetPlaceByMoney(c.money), c.place) << c.money;
}

TEST(NetWorthLeaderboard, MoneyIsInterpolatedBetweenTheTablesPoints) {
  const struct {
    std::int64_t place;
    std::int64_t money;
  } cases[] = {
      {297'000'001, -1},  // -10,000 + 10,000 x 29,699,999 / 29,700,000
      {296'999'998, 0},     {3, 171'111'111'111}, {4, 156'666'666'666},   {2, 185'555'555'555},
      {1, 200'000'000'000}, {0, 200'000'000'000}, {400'000'000, -10'000},
  };
  for (const auto& c : cases) EXPECT_EQ(Board::GetMoneyByPlace(c.place), c.money) << c.place;
}

TEST(NetWorthLeaderboard, RowsAroundAPoorPlayer) {
  const std::vector<std::string> names = {"Ito", "Bose", "Kahn"};
  const auto rows = Board::OtherRows(297'000'000, names);
  const struct {
    int place;
    std::int64_t money;
    std::string name;
  } expected[] = {
      {296'999'998, 0, names[296'999'998 % 3]},
      {296'999'999, 0, names[296'999'999 % 3]},
      {297'000'001, 0, names[297'000'000 % 3]},   // the holder of the player's place, one lower
      {297'000'002, -1, names[297'000'001 % 3]},  // the interpolated money of place 297,000,001
  };
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(rows[k].shown);
    EXPECT_EQ(rows[k].place, expected[k].place);
    EXPECT_EQ(rows[k].money, expected[k].money);
    EXPECT_EQ(rows[k].name, expected[k].name);
  }
}

TEST(NetWorthLeaderboard, RowsAroundTheTop) {
  const auto first = Board::OtherRows(1, {});
  EXPECT_FALSE(first[0].shown);
  EXPECT_FALSE(first[1].shown);
  EXPECT_EQ(first[2].place, 2);
  EXPECT_EQ(first[2].name, "Liam");  // the name of place 1
  EXPECT_EQ(first[2].money, 200'000'000'000);
  EXPECT_EQ(first[3].place, 3);
  EXPECT_EQ(first[3].name, "Olivia");
  EXPECT_EQ(first[3].money, 185'555'555'555);

  const auto fifth = Board::OtherRows(5, {});
  EXPECT_EQ(fifth[0].place, 3);
  EXPECT_EQ(fifth[0].name, "Noah");
  EXPECT_EQ(fifth[0].money, 171'111'111'111);
  EXPECT_EQ(fifth[1].place, 4);
  EXPECT_EQ(fifth[1].name, "Emma");
  EXPECT_EQ(fifth[1].money, 156'666'666'666);
}

TEST(NetWorthLeaderboard, SurnamesAreVisitedAThousandLinesApart) {
  // Three lines: 0, 1000 mod 3 = 1, 2000 mod 3 = 2; the six-letter one is left out.
  EXPECT_EQ(Board::ReadLastNames("Abe\nCastro\nXu"), (std::vector<std::string>{"Abe", "Xu"}));
  // Four lines: 1000 is a multiple of 4, so the first line is visited every time.
  EXPECT_EQ(Board::ReadLastNames("Abe\nBo\nCy\nDu"), (std::vector<std::string>(4, "Abe")));
  // Seven lines: 0, 6, 5, 4, 3, 2, 1.
  EXPECT_EQ(Board::ReadLastNames("a\nb\nc\nd\ne\nf\ng"),
            (std::vector<std::string>{"a", "g", "f", "e", "d", "c", "b"}));
}

TEST(NetWorthLeaderboard, SurnameLinesLoseTheirCarriageReturnsAndEmptyLines) {
  EXPECT_EQ(Board::ReadLastNames("Abe\r\nKimura\r\nXu"), (std::vector<std::string>{"Abe", "Xu"}));
  // The line after the last line feed is empty: visited, but no name.
  EXPECT_EQ(Board::ReadLastNames("Abe\r\nXu\r\n"), (std::vector<std::string>{"Abe", "Xu"}));
  // Letters are counted, not bytes.
  EXPECT_EQ(Board::ReadLastNames("Zoë\nMüller\nÅsa"), (std::vector<std::string>{"Zoë", "Åsa"}));
}

TEST(NetWorthLeaderboard, NamesOfPlaces) {
  const std::vector<std::string> names = Board::ReadLastNames("Abe\nCruz\nXu");
  EXPECT_EQ(Board::GetNameByPlace(1, names), "Liam");
  EXPECT_EQ(Board::GetNameByPlace(19, names), "Zara");
  EXPECT_EQ(Board::GetNameByPlace(20, names), names[20 % 3]);
  EXPECT_EQ(Board::GetNameByPlace(297'000'000, names), names[297'000'000 % 3]);
}

TEST(NetWorthLeaderboard, WithoutSurnamesTheFixedNamesServeEveryPlace) {
  for (const char* text : {"", "\n", "\r\n\r\n", "Kowalski\nMontgomery"}) {
    SCOPED_TRACE(text);
    const std::vector<std::string> names = Board::ReadLastNames(text);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(Board::GetNameByPlace(20, names), "Olivia");  // 20 mod 19 = 1: the second fixed name
    EXPECT_EQ(Board::GetNameByPlace(38, names), "Liam");
    EXPECT_FALSE(Board::GetNameByPlace(297'000'001, names).empty());
  }
}

TEST(NetWorthLeaderboard, TheCheckmarkMarksSomePlacesOfEachBand) {
  const struct {
    int place;
    bool shown;
  } cases[] = {
      {250'000'000, false},
      {200'000'001, false},
      {200'000'004, false},  // crowded: never
      {21'000'000, true},
      {11'500'000, true},
      {11'500'001, false},  // by 21 or 23
      {10'000'000, true},
      {1'002, true},
      {1'004, true},
      {1'001, false},  // by 3 or 4
      {1'000, true},
      {7, true},
      {1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Board::CheckmarkShown(c.place), c.shown) << c.place;
}

}  // namespace
}  // namespace economy

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "economy/rules/MoneyRoomLevels.h"
#include "economy/rules/MoneyRoomTable.h"
#include "economy/rules/NetWorthLeaderboard.h"

namespace economy {
namespace {

std::string AuthoredTable() {
  const char* assets = std::getenv("ZELVANOR_ASSETS");
  std::ifstream file(std::string(assets ? assets : "assets") + "/money-room.json");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Row(const std::string& fields) { return "{" + fields + "}"; }

const std::string kLook = R"("packMaterial": {"name": "Notes", "color": "#5CC96B"})";

std::string Level(int w, int l, int h, const std::string& packSize = "500") {
  return Row("\"w\": " + std::to_string(w) + ", \"l\": " + std::to_string(l) + ", \"h\": " +
             std::to_string(h) + R"(, "cameraScale": 1.5, "packSize": )" + packSize + ", " + kLook);
}

std::string Table(const std::string& rows) { return R"({"scaleSettings": [)" + rows + "]}"; }

TEST(MoneyRoomTable, TheAuthoredTableCoversNetWorthUpToTheLeaderboardsTop) {
  const auto rows = MoneyRoomTable::Parse(AuthoredTable(), "money-room.json");
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  const MoneyRoomLevels levels(MoneyRoomTable::Levels(rows.value()));
  const std::int64_t top = NetWorthLeaderboard::Points().back().money;
  // The last level still has room at the top amount, so the box never looks full below it.
  EXPECT_GT(levels.GetCumulativeCapacity(levels.Count() - 1), top);
  EXPECT_EQ(levels.ResolveDimensions(0).dimI, 0);
  EXPECT_EQ(levels.PacksFor(0, 0), 0);
}

TEST(MoneyRoomTable, ARowReadsItsFields) {
  const auto rows =
      MoneyRoomTable::Parse(Table(R"({"w": 3, "l": 2, "h": 4, "cameraScale": 1.25, "packSize": 750,
                "packMaterial": {"name": "Gold", "color": "#FF800040"}})"),
                            "room.json");
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  ASSERT_EQ(rows.value().size(), 1u);
  const MoneyRoomRow& row = rows.value()[0];
  EXPECT_EQ(row.level.w, 3);
  EXPECT_EQ(row.level.l, 2);
  EXPECT_EQ(row.level.h, 4);
  EXPECT_FLOAT_EQ(row.level.cameraScale, 1.25f);
  EXPECT_EQ(row.level.packSize, 750);
  EXPECT_EQ(row.packMaterial.name, "Gold");
  EXPECT_FLOAT_EQ(row.packMaterial.r, 1.0f);
  EXPECT_FLOAT_EQ(row.packMaterial.g, 128.0f / 255);
  EXPECT_FLOAT_EQ(row.packMaterial.b, 0.0f);
  EXPECT_FLOAT_EQ(row.packMaterial.a, 64.0f / 255);
}

TEST(MoneyRoomTable, BadTablesAreRefusedNamingTheFileAndField) {
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"{", "room.json: not valid JSON"},
      // A number beyond a double is bad JSON like any other, not an abort.
      {Table(Level(2, 2, 2, "1e400")), "room.json: not valid JSON"},
      {"[]", "room.json: expected an object with a \"scaleSettings\" list"},
      {R"({"scaleSettings": [], "extra": 1})", "room.json: extra: unknown field"},
      {Table(""), "room.json: scaleSettings: the list is empty"},
      {Table("3"), "room.json: scaleSettings[0]: expected a level object"},
      {Table(Row(R"("w": 2, "l": 2, "cameraScale": 1, "packSize": 5, )" + kLook)),
       "room.json: scaleSettings[0].h: missing"},
      {Table(Row(R"("w": 2, "l": 2, "h": 2, "d": 2, "cameraScale": 1, "packSize": 5, )" + kLook)),
       "room.json: scaleSettings[0].d: unknown field"},
      {Table(Level(0, 2, 2)), "room.json: scaleSettings[0].w: expected a whole number from 1 to 200"},
      {Table(Level(2, 2, 2) + "," + Level(2, 201, 2)),
       "room.json: scaleSettings[1].l: expected a whole number from 1 to 200"},
      {Table(Level(2, 2, 2, "0")), "room.json: scaleSettings[0].packSize: expected a whole number from 1"},
      {Table(Level(2, 2, 2, "12.5")), "room.json: scaleSettings[0].packSize: expected a whole number"},
      {Table(Level(2, 2, 2, "\"500\"")), "room.json: scaleSettings[0].packSize: expected a whole number"},
      {Table(Row(R"("w": 2, "l": 2, "h": 2, "cameraScale": 0, "packSize": 5, )" + kLook)),
       "room.json: scaleSettings[0].cameraScale: expected a number above 0"},
      // A number past what a double holds is the library's range error, not a parse error.
      {Table(Row(R"("w": 2, "l": 2, "h": 2, "cameraScale": 1e400, "packSize": 5, )" + kLook)),
       "room.json: not valid JSON"},
      {Table(Row(R"("w": 2, "l": 2, "h": 2, "cameraScale": 1, "packSize": -1e999, )" + kLook)),
       "room.json: not valid JSON"},
      {Table(Row(R"("w": 2, "l": 2, "h": 2, "cameraScale": 1, "packSize": 5,
                    "packMaterial": {"name": "N", "color": "green"})")),
       "room.json: scaleSettings[0].packMaterial.color: expected a colour"},
      {Table(Row(R"("w": 2, "l": 2, "h": 2, "cameraScale": 1, "packSize": 5,
                    "packMaterial": {"name": "", "color": "#00FF00"})")),
       "room.json: scaleSettings[0].packMaterial.name: expected a name"},
      {Table(
           Row(R"("w": 2, "l": 2, "h": 2, "cameraScale": 1, "packSize": 5, "packMaterial": {"name": "N"})")),
       "room.json: scaleSettings[0].packMaterial.color: missing"},
      {Table(Level(3, 2, 2) + "," + Level(2, 4, 4)),
       "room.json: scaleSettings[1].w: 2 is below the row before (3)"},
      {Table(Level(2, 2, 2) + "," + Level(2, 2, 2)),
       "room.json: scaleSettings[1]: holds 8 packs, no more than the row before (8)"},
      {Table(Level(200, 200, 200, "2000000000") + "," + Level(200, 200, 200, "2000000000")),
       "room.json: scaleSettings[1]: holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto rows = MoneyRoomTable::Parse(c.json, "room.json");
    ASSERT_FALSE(rows.ok());
    EXPECT_EQ(rows.error().message.rfind(c.error, 0), 0u) << rows.error().message;
  }
}

}  // namespace
}  // namespace economy

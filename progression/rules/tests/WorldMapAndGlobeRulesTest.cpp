/*
 * Covers two map features that share no data. The world map part checks the price of a purchase,
 * the steps through which a country is bought and the wrapping of an index. The globe part checks
 * the placing of coordinates on a sphere, the short price text and the landmarks file, whose
 * parser returns either a list or an error naming the faulty field.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/rules/GlobeGeometry.h"
#include "progression/rules/Landmarks.h"
#include "progression/rules/WorldMapRules.h"

namespace progression {
namespace {

using Globe::GlobeGeometry;
using Globe::Landmarks;
using MetaWorld::WorldMapRules;

TEST(WorldMapPrices, GrowWithTheCountryTheContinentAndTheStep) {
  struct Case {
    int country, continent, step;
    long long price;
  };
  // The rows fit 1000 + 1000 * continent + 5000 * country * (step + 1). For country 2, continent
  // 1, step 1 that is 1000 + 1000 + 20000 = 22000. With country 0 the step has no effect, as the
  // three first rows show.
  for (const Case c : {Case{0, 0, 0, 1000},
                       {0, 0, 1, 1000},
                       {0, 0, 2, 1000},
                       {2, 1, 0, 12000},
                       {2, 1, 1, 22000},
                       {2, 1, 2, 32000},
                       {1, 0, 0, 6000},
                       {0, 3, 2, 4000}})
    EXPECT_EQ(WorldMapRules::Price(c.country, c.continent, c.step), c.price)
        << c.country << "/" << c.continent << "/" << c.step;
}

TEST(WorldMapSteps, AHouseALandmarkThenTheCountry) {
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare addresses.
  EXPECT_STREQ(WorldMapRules::PlaceTypeKey(0), "Meta.world.buyhouse");
  EXPECT_STREQ(WorldMapRules::PlaceTypeKey(1), "Meta.world.buylandmark");
  EXPECT_STREQ(WorldMapRules::PlaceTypeKey(2), "Meta.world.buycountry");
  EXPECT_STREQ(WorldMapRules::PlaceTypeKey(3), "");
  EXPECT_STREQ(WorldMapRules::PlaceTypeKey(-1), "");
  EXPECT_EQ(WorldMapRules::AfterBuy(0), 1);
  EXPECT_EQ(WorldMapRules::AfterBuy(2), 3);
  // Step 3 means bought out: a further purchase leaves it there, and it has no text key. Only the
  // purchase at step 2 moves on.
  EXPECT_EQ(WorldMapRules::AfterBuy(3), 3);
  EXPECT_FALSE(WorldMapRules::BuyMovesOn(1));
  EXPECT_TRUE(WorldMapRules::BuyMovesOn(2));
  EXPECT_EQ(WorldMapRules::Wrap(2, 1, 3), 0);
  // The remainder of -1 by 3 is -1 in C++, so stepping back from 0 needs a correction to reach 2.
  // A count of 0 returns 0, since a remainder by zero is undefined.
  EXPECT_EQ(WorldMapRules::Wrap(0, -1, 3), 2);
  EXPECT_EQ(WorldMapRules::Wrap(0, 1, 0), 0);
}

TEST(GlobePoints, LatitudeAndLongitudeOnTheSphere) {
  struct Case {
    double lat, lon;
    float x, y, z;
  };
  // Y points to the north pole, Z to latitude 0 and longitude 0, and X to 90 degrees east. At 45
  // and 45, y is 100 * sin 45 = 70.71, while x and z are 100 * cos 45 * 0.7071 = 50.
  for (const Case c : {Case{0, 0, 0, 0, 100},
                       {90, 0, 0, 100, 0},
                       {-90, 0, 0, -100, 0},
                       {0, 90, 100, 0, 0},
                       {0, -90, -100, 0, 0},
                       {0, 180, 0, 0, -100},
                       {45, 45, 50, 70.710678f, 50}}) {
    const auto p = GlobeGeometry::LatLonToPoint(c.lat, c.lon, 100);
    // The tolerance is needed because the cosine of 90 degrees comes out as a tiny nonzero number.
    EXPECT_NEAR(p.x, c.x, 1e-3f) << c.lat << "," << c.lon;
    EXPECT_NEAR(p.y, c.y, 1e-3f) << c.lat << "," << c.lon;
    EXPECT_NEAR(p.z, c.z, 1e-3f) << c.lat << "," << c.lon;
  }
}

TEST(GlobePrices, MillionsAndWholeThousands) {
  struct Case {
    long long price;
    const char* text;
  };
  // The remainder is dropped, not rounded: 2,500,000 gives $2M and 999,999 stays at $999K. Below a
  // million the unit is thousands, so 500 shows as $0K.
  for (const Case c : {Case{2'500'000, "$2M"},
                       {999'999, "$999K"},
                       {500, "$0K"},
                       {1'000'000, "$1M"},
                       {1000, "$1K"},
                       {0, "$0K"},
                       {75'000, "$75K"}})
    EXPECT_EQ(GlobeGeometry::FormatPrice(c.price), c.text) << c.price;
}

TEST(LandmarksFile, ReadsEachPlace) {
  // Latitude comes first in the pair. Swapped, the second entry's 151.2153 would fall outside the
  // 90 degree limit for latitude.
  const auto read = Landmarks::Parse(
      R"([{"id": 1, "name": "Eiffel Tower", "coordinates": [48.8584, 2.2945], "price": 250000},
          {"id": 2, "name": "Sydney Opera House", "coordinates": [-33.8568, 151.2153], "price": 90000}])");
  ASSERT_TRUE(read.ok()) << read.error().message;
  ASSERT_EQ(read.value().items.size(), 2u);
  EXPECT_EQ(read.value().items[1].name, "Sydney Opera House");
  EXPECT_DOUBLE_EQ(read.value().items[1].latitude, -33.8568);
  EXPECT_DOUBLE_EQ(read.value().items[1].longitude, 151.2153);
  EXPECT_EQ(read.value().items[0].price, 250000);
}

TEST(LandmarksFile, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Positions in the messages are zero-based, and a repeated id is reported on the later entry,
  // [1]. Unknown fields are refused, so a misspelt optional key cannot pass unnoticed.
  for (const Case c :
       {Case{"{}", "landmarks.json: expected a list of landmarks"},
        {"[", "landmarks.json: not valid JSON"},
        {R"([{"id": 1, "name": "A", "coordinates": [91, 2], "price": 5}])",
         "landmarks.json: [0].coordinates[0]: expected degrees from -90 to 90"},
        {R"([{"id": 1, "name": "A", "coordinates": [1, -181], "price": 5}])",
         "landmarks.json: [0].coordinates[1]: expected degrees from -180 to 180"},
        {R"([{"id": 1, "name": "A", "coordinates": [1], "price": 5}])",
         "landmarks.json: [0].coordinates: expected [latitude, longitude]"},
        {R"([{"id": 1, "name": "", "coordinates": [1, 2], "price": 5}])",
         "landmarks.json: [0].name: expected a name"},
        {R"([{"id": 1, "name": "A", "coordinates": [1, 2], "price": -5}])",
         "landmarks.json: [0].price: expected"},
        {R"([{"id": 1, "name": "A", "coordinates": [1, 2]}])", "landmarks.json: [0].price: missing"},
        {R"([{"id": 1, "name": "A", "coordinates": [1, 2], "price": 5, "city": "X"}])",
         "landmarks.json: [0].city: unknown field"},
        {R"([{"id": 1, "name": "A", "coordinates": [1, 2], "price": 5},
             {"id": 1, "name": "B", "coordinates": [1, 2], "price": 5}])",
         "landmarks.json: [1].id: used twice"}}) {
    const auto read = Landmarks::Parse(c.json);
    ASSERT_FALSE(read.ok()) << c.json;
    // Matching only the beginning leaves the rest of a message free to change, as in the price
    // case that stops after "expected".
    EXPECT_EQ(read.error().message.rfind(c.error, 0), 0u) << read.error().message;
  }
}

}  // namespace
}  // namespace progression

/*
 * Checks LobbyBook's rules for creating, listing, joining, keeping and deleting entries, running
 * each test once over MemoryStore and once over RedisStore. SetUp picks the store from the test
 * parameter and builds a new book on it, with a clock moved by hand and a log kept in memory. One
 * Redis process serves the whole suite, and a key prefix per test keeps the tests apart. Where
 * redis-server is not installed, the Redis half is skipped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/LobbyBook.h"
#include "services/MemoryStore.h"
#include "services/RedisStore.h"
#include "services/tests/ManualClock.h"
#include "services/tests/RedisProcess.h"

namespace services {
namespace {

using online::net::service::LobbyEntry;
using online::net::service::Request;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

// The defaults make a valid public entry for two, so a test names only what it is about.
Request Lobby(const char* name, std::uint8_t size = 2, bool isPrivate = false) {
  Request request;
  request.name = name;
  request.maxPlayers = size;
  request.isPrivate = isPrivate;
  request.stake = 500;
  request.relayCode = "ABC234";
  request.averageRating = 1200;
  return request;
}

// Keeps the order of the entries, which the tests on listing compare.
std::vector<std::string> Names(const std::vector<LobbyEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name.str());
  return names;
}

enum class StoreKind { Memory, Redis };

// Every rule of the lobby holds alike over the store of one server and over the
// Redis that several share.
class LobbyBookTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Started once for the suite, as launching a server for each test would be slow. The pointer
  // stays null when the program is missing or fails to start, and SetUp tells these two cases
  // apart.
  static void SetUpTestSuite() {
    if (testing::RedisProcess::Missing().empty()) redis = testing::RedisProcess::Start();
  }
  static void TearDownTestSuite() { redis.reset(); }

  void SetUp() override {
    if (GetParam() == StoreKind::Memory) {
      store = std::make_unique<MemoryStore>(clock.clock());
    } else {
      // A skip in SetUp also keeps the test body from running, so no test meets a null book.
      if (!testing::RedisProcess::Missing().empty()) GTEST_SKIP() << testing::RedisProcess::Missing();
      ASSERT_NE(redis, nullptr) << "redis-server did not start";
      RedisStore::Options options;
      options.port = redis->port();
      // A new prefix gives each test an empty lobby in the shared Redis, with ids counted from 1
      // again, which the log test relies on.
      options.prefix = "lobby-test-" + std::to_string(++suiteRun) + ":";
      store = std::make_unique<RedisStore>(options, clock.clock(), log.log());
    }
    book = std::make_unique<LobbyBook>(*store, clock.clock(), log.log());
  }

  // For entries that must succeed; tests of a refusal call book->Create themselves and look at the
  // result.
  std::uint64_t Create(std::uint64_t host, const Request& request) {
    return book->Create(host, request).value();
  }

  static inline std::unique_ptr<testing::RedisProcess> redis;
  static inline int suiteRun = 0;
  // The order of these members matters: they are destroyed from the last to the first, so the book
  // goes before the store it was built on, and both go before the clock and log, whose functions
  // point back into these objects.
  testing::ManualClock clock;
  testing::LogLines log;
  std::unique_ptr<Store> store;
  std::unique_ptr<LobbyBook> book;
};

INSTANTIATE_TEST_SUITE_P(Stores, LobbyBookTest, ::testing::Values(StoreKind::Memory, StoreKind::Redis),
                         [](const auto& param) {
                           // Ends each test's name in the store's, so a failure shows which store
                           // broke the rule.
                           return param.param == StoreKind::Memory ? "Memory" : "Redis";
                         });

TEST_P(LobbyBookTest, AnEntryCarriesWhatItsHostGave) {
  const std::uint64_t id = Create(7, Lobby("Hall"));
  const auto entries = book->Query().value();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, id);
  EXPECT_EQ(entries[0].hostPlayer, 7u);
  // The host itself counts as the first player.
  EXPECT_EQ(entries[0].players, 1);
  EXPECT_EQ(entries[0].stake, 500);
  EXPECT_EQ(entries[0].relayCode.str(), "ABC234");
  EXPECT_EQ(entries[0].averageRating, 1200);
}

TEST_P(LobbyBookTest, AnEntryWithoutAHeartbeatForAMinuteExpires) {
  if (GetParam() == StoreKind::Redis)
    GTEST_SKIP() << "Redis expires entries by its own clock (RedisStoreTest)";
  const std::uint64_t kept = Create(1, Lobby("Kept"));
  Create(2, Lobby("Dropped"));
  // Counting from creation, "Kept" beats at 59 s. "Dropped" goes at 60 s, while "Kept" is still
  // there at 118 s, 59 s after its beat, and goes at 119 s. An entry therefore ends at exactly one
  // minute, not just after it.
  clock.Advance(59s);
  ASSERT_TRUE(book->Heartbeat(1, kept).ok());
  EXPECT_THAT(Names(book->Query().value()), ElementsAre("Kept", "Dropped"));
  clock.Advance(1s);  // the second entry's last word was a minute ago
  EXPECT_THAT(Names(book->Query().value()), ElementsAre("Kept"));
  clock.Advance(58s);  // 59 s after its heartbeat
  EXPECT_THAT(Names(book->Query().value()), ElementsAre("Kept"));
  clock.Advance(1s);
  EXPECT_TRUE(book->Query().value().empty());
  EXPECT_FALSE(book->Heartbeat(1, kept).ok()) << "an expired entry cannot be revived";
  EXPECT_FALSE(book->Join(3, kept).ok());
}

TEST_P(LobbyBookTest, TheQueryListsOnlyOpenPublicEntriesWithAFreeSlot) {
  Create(1, Lobby("Open"));
  Create(2, Lobby("Private", 2, true));
  Create(3, Lobby("Solo", 1));  // one seat, taken by its host
  const std::uint64_t full = Create(4, Lobby("Full"));
  ASSERT_TRUE(book->Join(5, full).ok());
  const std::uint64_t left = Create(6, Lobby("Left again"));
  ASSERT_TRUE(book->Join(7, left).ok());
  // Removing the guest frees the slot, so the entry must come back into the list.
  ASSERT_TRUE(book->RemovePlayer(6, left, 7).ok());
  EXPECT_THAT(Names(book->Query().value()), ElementsAre("Open", "Left again"));
}

TEST_P(LobbyBookTest, TheQueryGivesAtMostTenOldestFirst) {
  // Fourteen entries exceed the limit by four, so L10 to L13 must be left out. The clock stands
  // still meanwhile, so it cannot tell the entries apart by age.
  for (int i = 0; i < 14; ++i)
    Create(static_cast<std::uint64_t>(100 + i), Lobby(("L" + std::to_string(i)).c_str()));
  const auto names = Names(book->Query().value());
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "L0");
  EXPECT_EQ(names.back(), "L9");
}

TEST_P(LobbyBookTest, APrivateEntryIsJoinedByIdAndAFullOneNot) {
  const std::uint64_t id = Create(1, Lobby("Private", 2, true));
  EXPECT_FALSE(book->Join(1, id).ok()) << "the host is in already";
  const auto joined = book->Join(2, id);
  ASSERT_TRUE(joined.ok());
  EXPECT_EQ(joined.value().players, 2);
  // Refused because both seats are taken; the id 9999 below was never given out.
  EXPECT_FALSE(book->Join(3, id).ok());
  EXPECT_FALSE(book->Join(3, 9999).ok());
}

TEST_P(LobbyBookTest, OnlyTheHostKeepsRemovesFromOrDeletesAnEntry) {
  const std::uint64_t id = Create(1, Lobby("Hall"));
  ASSERT_TRUE(book->Join(2, id).ok());
  // Player 2 is in the entry, so these refusals show that being a member is not enough.
  EXPECT_FALSE(book->Heartbeat(2, id).ok());
  EXPECT_FALSE(book->RemovePlayer(2, id, 2).ok());
  EXPECT_FALSE(book->Delete(2, id).ok());
  EXPECT_FALSE(book->RemovePlayer(1, id, 1).ok()) << "the host cannot remove itself";
  EXPECT_FALSE(book->RemovePlayer(1, id, 3).ok()) << "nobody of that id is in";
  // The host's own calls succeed last, which also shows that the refused ones left the entry and
  // its guest in place.
  EXPECT_TRUE(book->RemovePlayer(1, id, 2).ok());
  EXPECT_TRUE(book->Delete(1, id).ok());
  EXPECT_TRUE(book->Query().value().empty());
}

TEST_P(LobbyBookTest, AnEntryNeedsANameAndASizeOfOneOrTwo) {
  EXPECT_FALSE(book->Create(1, Lobby("")).ok());
  EXPECT_FALSE(book->Create(1, Lobby("Big", 3)).ok());
  EXPECT_FALSE(book->Create(1, Lobby("None", 0)).ok());
}

TEST_P(LobbyBookTest, EachEventIsOneLogLine) {
  const std::uint64_t id = Create(1, Lobby("Hall"));
  ASSERT_TRUE(book->Join(2, id).ok());
  ASSERT_TRUE(book->Delete(1, id).ok());
  // ElementsAre wants exactly these lines in this order, so an additional log line fails the test
  // too.
  EXPECT_THAT(log.lines,
              ElementsAre("lobby 1 created by player 1", "lobby 1 joined by player 2", "lobby 1 deleted"));
}

}  // namespace
}  // namespace services

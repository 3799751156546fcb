/*
 * Runs the Redis-backed store, once with a LobbyBook on top of it, against a real redis-server,
 * because expiry, wrong-type replies and lost connections come from Redis itself. SetUp starts a
 * fresh server and points a store at its port. The tests then write through the store or straight
 * into Redis, or kill and pause the process, and look at what the store returns and logs. Time is
 * real here, so the tests sleep past an expiry, or past the store's 100 ms pause between attempts,
 * before they look again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <thread>

#include "services/LobbyBook.h"
#include "services/RedisStore.h"
#include "services/tests/ManualClock.h"
#include "services/tests/RedisProcess.h"

namespace services {
namespace {

using online::net::service::Request;
using namespace std::chrono_literals;

Request Lobby(const char* name) {
  Request request;
  request.name = name;
  request.maxPlayers = 2;
  request.relayCode = "ABC234";
  return request;
}

// What only the shared store does: Redis's own expiry, entries others wrote badly,
// and a Redis that goes away and comes back.
class RedisStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp also keeps the test body from running, so the bodies use
    // redis and store without checking them.
    if (const std::string missing = testing::RedisProcess::Missing(); !missing.empty())
      GTEST_SKIP() << missing;
    redis = testing::RedisProcess::Start();
    ASSERT_NE(redis, nullptr) << "redis-server did not start";
    RedisStore::Options options;
    options.port = redis->port();
    options.retryAfter = 100ms;
    store = std::make_unique<RedisStore>(options, RealClock(), log.log());
  }

  // Writes straight into Redis, as a faulty or hostile writer might.
  void Raw(const std::vector<std::string>& words) {
    // A connection of its own, so nothing here passes through the store. Lengths go along with the
    // pointers, so a word with spaces such as "not a hash" stays one argument; the pointers lead
    // into words, which outlives the call.
    redisContext* context = redisConnect("127.0.0.1", redis->port());
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const auto& w : words) {
      argv.push_back(w.c_str());
      lengths.push_back(w.size());
    }
    freeReplyObject(redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    redisFree(context);
  }

  // Members are destroyed last to first: the store goes before the log it writes to and the server
  // it talks to.
  std::unique_ptr<testing::RedisProcess> redis;
  testing::LogLines log;
  std::unique_ptr<RedisStore> store;
};

TEST_F(RedisStoreTest, ALobbyIsGoneWhenItsTimeRunsOutAndLeavesThePublicIndex) {
  LobbyRecord lobby;
  lobby.entry.id = 5;
  lobby.entry.name = "Brief";
  lobby.entry.hostPlayer = 9;
  lobby.members = {9};
  lobby.expires = Clock::now() + 300ms;
  ASSERT_TRUE(store->PutLobby(lobby).ok());
  const auto read = store->GetLobby(5).value();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->entry.name.str(), "Brief");
  EXPECT_LE(read->expires, Clock::now() + 300ms);
  EXPECT_THAT(store->PublicLobbyIds().value(), ::testing::ElementsAre(5u));
  // A real sleep, 100 ms past the 300 ms the lobby was given: Redis counts on its own clock, which
  // no test clock could move.
  std::this_thread::sleep_for(400ms);
  EXPECT_FALSE(store->GetLobby(5).value().has_value());
  EXPECT_TRUE(store->PublicLobbyIds().value().empty());
}

TEST_F(RedisStoreTest, AnEntryWithBadDataIsLeftOutOfTheQueryNotFatalToIt) {
  LobbyBook book(*store, RealClock(), log.log());
  const std::uint64_t good = book.Create(1, Lobby("Good")).value();
  const std::uint64_t bad = book.Create(2, Lobby("Bad")).value();
  const std::uint64_t worse = book.Create(3, Lobby("Worse")).value();
  // Two kinds of damage: here a hash whose player count is no number, below a plain string under
  // the lobby's key, on which Redis answers hash commands with a WRONGTYPE error.
  Raw({"HSET", "zelvanor:lobby:" + std::to_string(bad), "players", "lots"});
  Raw({"DEL", "zelvanor:lobby:" + std::to_string(worse)});
  Raw({"SET", "zelvanor:lobby:" + std::to_string(worse), "not a hash"});
  const auto entries = book.Query();
  ASSERT_TRUE(entries.ok()) << entries.error().message;
  ASSERT_EQ(entries.value().size(), 1u);
  EXPECT_EQ(entries.value()[0].id, good);
  EXPECT_FALSE(book.Join(4, bad).ok());
}

TEST_F(RedisStoreTest, ARedisThatStopsAnsweringFailsEachCallAndIsUsedAgainWhenBack) {
  ASSERT_TRUE(store->NextLobbyId().ok());
  redis->Kill();
  const auto failed = store->NextLobbyId();
  ASSERT_FALSE(failed.ok());
  EXPECT_THAT(failed.error().message, ::testing::HasSubstr("does not answer"));
  EXPECT_FALSE(store->ClaimJoinCode("ABC234", "here:1", Clock::now() + 1min).ok());
  EXPECT_FALSE(store->PutPlayer(7, TokenHash{}).ok());
  ASSERT_TRUE(redis->Restart());
  std::this_thread::sleep_for(150ms);  // past the pause between attempts
  EXPECT_TRUE(store->NextLobbyId().ok());
  // Three calls failed in a row, yet the log holds one line for the loss and one for the return:
  // only the change is logged.
  EXPECT_THAT(log.lines,
              ::testing::ElementsAre(::testing::StartsWith("lobby store lost: "), "lobby store back"));
}

TEST_F(RedisStoreTest, AHungRedisCostsOneTimeOutAndThenFailsAtOnceUntilItAnswers) {
  ASSERT_TRUE(store->NextLobbyId().ok());
  redis->Pause();
  EXPECT_FALSE(store->NextLobbyId().ok()) << "the time-out ends the wait";
  // Meanwhile nothing waits on it: these twenty fail without a time-out each (4 s).
  const auto start = Clock::now();
  // Twenty time-outs adding up to 4 s would be 200 ms each, so the 1 s limit below fails if the
  // calls wait one by one, but leaves room for a further attempt or two.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(store->GetLobby(1).ok());
  EXPECT_LT(Clock::now() - start, 1s);
  redis->Resume();
  std::this_thread::sleep_for(150ms);
  EXPECT_TRUE(store->NextLobbyId().ok());
}

TEST_F(RedisStoreTest, AJoinCodeIsHeldByOneServerUntilReleased) {
  const auto expires = Clock::now() + 10min;
  EXPECT_TRUE(store->ClaimJoinCode("ABC234", "10.0.0.1:27460", expires).value());
  // A code held by another server is an answer, false, and not an error; errors are kept for a
  // store that can't be reached.
  EXPECT_FALSE(store->ClaimJoinCode("ABC234", "10.0.0.2:27460", expires).value());
  EXPECT_EQ(store->ServerOfJoinCode("ABC234").value(), "10.0.0.1:27460");
  ASSERT_TRUE(store->ReleaseJoinCode("ABC234").ok());
  EXPECT_FALSE(store->ServerOfJoinCode("ABC234").value().has_value());
  EXPECT_TRUE(store->ClaimJoinCode("ABC234", "10.0.0.2:27460", expires).value());
}

TEST_F(RedisStoreTest, APlayerIdIsTakenOnceAndItsTokenFindsIt) {
  TokenHash token{};
  // One byte set makes this hash differ from the default one in the refused write, so the last
  // check can tell the two apart.
  token[0] = 0xab;
  EXPECT_TRUE(store->PutPlayer(42, token).value());
  EXPECT_FALSE(store->PutPlayer(42, TokenHash{}).value()) << "the id is taken";
  EXPECT_EQ(store->PlayerOfToken(token).value(), 42u);
  EXPECT_FALSE(store->PlayerOfToken(TokenHash{}).value().has_value()) << "the refused write left nothing";
}

}  // namespace
}  // namespace services

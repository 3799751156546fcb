/*
 * Exercises ResourcesMgr, which keeps coin and booster balances, in a real world with its stores.
 * The tests set a starting balance, call Set, Add or Spend, and compare the returned status, the
 * balance read back and the change events the fixture recorded. Coins are read from the secure
 * store under CoinsCount, and a change also writes a copy to PlayerPrefs; boosters are PlayerPrefs
 * entries named Booster_ plus the id. Some tests swap the stores through Prefs::Current().Use to
 * watch flushing or to make writes fail.
 */
#include "shell/saved/CloudSaveIOS.h"
#include "shell/wallet/ResourcesMgr.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shell {
namespace {

// The defaulted equality compares type, id and value, so a whole sequence of events can be checked
// with one EXPECT_EQ.
struct Change {
  ResourceType type;
  std::string id;
  int value;
  bool operator==(const Change&) const = default;
};

// A wallet in a fresh world (fresh in-memory stores) that records its change events.
class WalletFixture : public ::testing::Test {
 protected:
  WalletFixture() : wallet(world.CreateObject("Wallet").AddComponent<ResourcesMgr>()) {
    wallet.Init();
    // Subscribed after Init, so changes holds only what is raised from here on.
    wallet.OnResourceChanged.Subscribe([this](ResourceType type, const std::string& id, int value) {
      changes.push_back({type, id, value});
    });
  }
  // Agent is static and outlives the fixture. It is cleared here, before the members and with them
  // the wallet are destroyed, so the next test does not start with an old instance.
  ~WalletFixture() override { ResourcesMgr::Agent.Reset(); }

  // Writes past the wallet, so no change event is raised and the PlayerPrefs copy stays as it was.
  // No value deletes the entry, which is not the same as 0: a missing balance reads as -1.
  void SetSecureCoins(std::optional<int> coins) {
    if (coins)
      EXPECT_TRUE(CloudSaveIOS::CloudWriteInt("CoinsCount", *coins).ok());
    else
      EXPECT_TRUE(engine::Prefs::Current().Secure().Delete("CoinsCount").ok());
  }

  // Must stay declared before wallet, which refers to a component living in this world and is
  // bound in the initializer list.
  engine::World world;
  ResourcesMgr& wallet;
  std::vector<Change> changes;
};

// Spend succeeds when the balance is not below the amount: 120 covers 120 and leaves 0, while 50
// is below 51 and stays 50. A failed spend raises nothing; a successful one raises the new
// balance, even for an amount of 0.
TEST_F(WalletFixture, Table) {
  struct Case {
    const char* name;
    std::optional<int> coins;  // secure balance before; none = missing entry
    ResourceType type;
    const char* id;
    int amount;
    bool spendResult;
    int balanceAfter;
    bool raises;
  };
  const Case cases[] = {
      {"spend 0 of a missing balance fails (-1 < 0)", std::nullopt, ResourceType::Coins, "", 0, false, -1,
       false},
      {"spend 0 of 0 succeeds", 0, ResourceType::Coins, "", 0, true, 0, true},
      {"spend exactly the balance", 120, ResourceType::Coins, "", 120, true, 0, true},
      {"spend more than the balance", 50, ResourceType::Coins, "", 51, false, 50, false},
      {"spend a positive amount of a missing balance", std::nullopt, ResourceType::Coins, "", 10, false, -1,
       false},
      {"spend a booster", 0, ResourceType::Booster, "Hint", 0, true, 0, true},
      {"spend an absent booster", 0, ResourceType::Booster, "Shuffle", 1, false, 0, false},
  };
  for (const auto& c : cases) {
    // The rows share one wallet, so the events of the row before must go, or the check for no
    // events would fail.
    changes.clear();
    SetSecureCoins(c.coins);
    EXPECT_EQ(wallet.Spend(c.type, c.amount, c.id), c.spendResult) << c.name;
    EXPECT_EQ(wallet.Get(c.type, c.id), c.balanceAfter) << c.name;
    EXPECT_EQ(!changes.empty(), c.raises) << c.name;
    if (c.raises) {
      EXPECT_EQ(changes.back().value, c.balanceAfter) << c.name;
    }
  }
}

TEST_F(WalletFixture, AddCoinsWritesBothEntriesFlushesAndRaises) {
  // A preferences file of its own, read through a second connection: what that
  // one sees was flushed.
  const TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  auto opened = engine::PrefsStore::Open(file);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  engine::Prefs::Current().Use(std::move(opened).value(), nullptr);
  // The two fallbacks tell failures apart: -7 means the key is not in the file, -8 that the file
  // could not be opened.
  const auto durable = [&file](const char* key) {
    auto reader = engine::PrefsStore::Open(file);
    return reader ? reader.value()->GetInt(key, -7) : -8;
  };
  std::vector<int> durableWhenRaised;
  // Reads the file while the event is being raised. A check after Add returns could not tell a
  // flush before the event from one after it.
  wallet.OnResourceChanged.Subscribe(
      [&](ResourceType, const std::string&, int) { durableWhenRaised.push_back(durable("CoinsCount")); });

  SetSecureCoins(300);
  EXPECT_TRUE(wallet.Add(ResourceType::Coins, 100).ok());
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("CoinsCount"), 400);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CoinsCount"), 400);
  EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Coins, "", 400}}));
  EXPECT_EQ(durableWhenRaised, std::vector<int>{400}) << "flushed before the event";

  // This raises an event too, and the subscriber above then records the coins again, so
  // durableWhenRaised has to be compared before this line.
  EXPECT_TRUE(wallet.Set(ResourceType::Booster, 3, "Hint").ok());
  EXPECT_EQ(durable("Booster_Hint"), 3);
}

// The -1 of a missing entry is a marker and not an amount: adding 100 gives 0 + 100 = 100, not 99.
TEST_F(WalletFixture, AddingToAMissingBalanceStartsFromNothing) {
  SetSecureCoins(std::nullopt);
  EXPECT_EQ(wallet.Get(ResourceType::Coins), -1) << "a missing entry still reads -1";
  EXPECT_TRUE(wallet.Add(ResourceType::Coins, 100).ok());
  EXPECT_EQ(wallet.Get(ResourceType::Coins), 100);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CoinsCount"), 100);
  EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Coins, "", 100}}));
  EXPECT_TRUE(wallet.Add(ResourceType::Booster, 2, "Move").ok());
  EXPECT_EQ(wallet.Get(ResourceType::Booster, "Move"), 2);
}

TEST_F(WalletFixture, ASecureWriteThatFailsIsReportedAndAnnouncedToNobody) {
  SetSecureCoins(50);
  auto& secure = engine::Prefs::Current().Secure();
  secure.SimulateFailure(true);
  EXPECT_FALSE(wallet.Set(ResourceType::Coins, 80).ok());
  EXPECT_FALSE(wallet.Add(ResourceType::Coins, 5).ok());
  // Failure is switched off before reading back, so that Get reaches the stored 50 and shows that
  // neither call changed it.
  secure.SimulateFailure(false);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(wallet.Get(ResourceType::Coins), 50);

  // The balance reads, but the new one cannot be written.
  struct RefusesWrites final : engine::SecureStore {
   protected:
    // Gives 50 for any key, so a spend of 10 passes the balance check and fails only at the write.
    base::Result<std::string> Read(std::string_view) override { return std::string("50"); }
    base::Status Write(std::string_view, std::string_view) override { return base::Error{"disk full"}; }
    base::Status Erase(std::string_view) override { return base::Error{"disk full"}; }
  };
  engine::Prefs::Current().Use(nullptr, std::make_shared<RefusesWrites>());
  EXPECT_FALSE(wallet.Spend(ResourceType::Coins, 10));
  EXPECT_FALSE(wallet.Add(ResourceType::Coins, 10).ok());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(wallet.Get(ResourceType::Coins), 50);
}

// Coins and boosters are run through the same sums, since they live in different stores but must
// stop at the same limits.
TEST_F(WalletFixture, SumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
  constexpr int Max = 2147483647;
  // Built from Max because 2147483648 does not fit a 32-bit int and so cannot be negated as one.
  constexpr int Min = -Max - 1;
  struct Case {
    int start;
    int add;
    int expected;
  };
  // Max - 5 plus 5 lands on Max exactly, and 1000 + Max is held there. Max + Min is -1 and needs
  // no limit, as operands of opposite sign cannot overflow. A stored negative counts as it is: Min
  // + 1 plus -1 gives Min, whereas a balance taken as missing would give -1.
  const Case cases[] = {
      {Max, 1, Max},  {Max - 5, 3, Max - 2}, {Max - 5, 5, Max},  {1000, Max, Max},
      {Min, -1, Min}, {-10, Min, Min},       {Min + 1, -1, Min}, {Max, Min, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    SetSecureCoins(c.start);
    EXPECT_TRUE(wallet.Add(ResourceType::Coins, c.add).ok());
    EXPECT_EQ(wallet.Get(ResourceType::Coins), c.expected);
    EXPECT_TRUE(wallet.Set(ResourceType::Booster, c.start, "Hint").ok());
    EXPECT_TRUE(wallet.Add(ResourceType::Booster, c.add, "Hint").ok());
    EXPECT_EQ(wallet.Get(ResourceType::Booster, "Hint"), c.expected);
  }
  // Spending a negative amount is an addition and stops at the top as well.
  EXPECT_TRUE(wallet.Set(ResourceType::Booster, Max - 1, "Hint").ok());
  // Max - 1 less -2 would be Max + 1, one past the top, so the balance stops at Max and the spend
  // still succeeds.
  EXPECT_TRUE(wallet.Spend(ResourceType::Booster, -2, "Hint"));
  EXPECT_EQ(wallet.Get(ResourceType::Booster, "Hint"), Max);
}

TEST_F(WalletFixture, CoinsAreReadFromTheSecureStoreOnly) {
  SetSecureCoins(70);
  // Changes only the PlayerPrefs copy. Get must go on answering 70 from the secure entry.
  EXPECT_TRUE(engine::PlayerPrefs::SetInt("CoinsCount", 9999).ok());
  EXPECT_EQ(wallet.Get(ResourceType::Coins), 70);
}

TEST_F(WalletFixture, BoosterIdsAreCaseSensitiveEntries) {
  EXPECT_TRUE(wallet.Set(ResourceType::Booster, 3, "Hint").ok());
  EXPECT_EQ(wallet.Get(ResourceType::Booster, "Hint"), 3);
  // The id is part of the key, so this is another entry. A booster that was never set reads 0,
  // unlike coins, which read -1.
  EXPECT_EQ(wallet.Get(ResourceType::Booster, "hint"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Booster_Hint"), 3);
  EXPECT_TRUE(wallet.Add(ResourceType::Booster, 0, "Block").ok());
  EXPECT_EQ(changes.back(), (Change{ResourceType::Booster, "Block", 0}))
      << "adding 0 still announces the balance";
}

TEST_F(WalletFixture, BoosterWithoutIdOrUnknownTypeWritesNothingButFlushesAndRaises) {
  engine::LogCapture log;
  const TempFolder folder;
  auto opened = engine::PrefsStore::Open(folder.path() / "prefs.db");
  ASSERT_TRUE(opened.ok());
  std::shared_ptr<engine::PrefsStore> store = std::move(opened).value();
  engine::Prefs::Current().Use(store, nullptr);
  // An unrelated entry left unflushed. The Set below stores nothing itself, so finding this value
  // through a second connection shows that the store was flushed all the same.
  EXPECT_TRUE(store->SetInt("Pending", 1).ok());
  EXPECT_TRUE(wallet.Set(ResourceType::Booster, 5, "").ok());
  EXPECT_EQ(engine::PrefsStore::Open(folder.path() / "prefs.db").value()->GetInt("Pending"), 1)
      << "the store was flushed";
  EXPECT_TRUE(wallet.Set(static_cast<ResourceType>(9), 5, "Hint").ok());
  EXPECT_EQ(wallet.Get(ResourceType::Booster, ""), 0);
  // The events carry the value asked for, 5, although nothing was stored and Get reads 0.
  EXPECT_EQ(changes,
            (std::vector<Change>{{ResourceType::Booster, "", 5}, {static_cast<ResourceType>(9), "Hint", 5}}));
  // Spending behaves as a balance of 0: nothing is short of 0, anything more is.
  changes.clear();
  EXPECT_TRUE(wallet.Spend(ResourceType::Booster, 0, ""));
  EXPECT_FALSE(wallet.Spend(ResourceType::Booster, 1, ""));
  EXPECT_TRUE(wallet.Spend(ResourceType::Booster, -2, ""));
  // From a balance of 0, spending 0 announces 0, spending 1 fails silently, and spending -2
  // announces 0 + 2 = 2. None of them creates an entry.
  EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Booster, "", 0}, {ResourceType::Booster, "", 2}}));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Booster_"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown resource: Booster, "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown resource: 9, Hint"));
}

// An entry that is present but not a number differs from a missing one. Counting it as 0 would
// replace "12x" with 100 and lose what was there.
TEST_F(WalletFixture, AddDoesNotOverwriteACoinBalanceThatCannotBeRead) {
  EXPECT_TRUE(engine::Prefs::Current().Secure().Set("CoinsCount", "12x").ok());
  engine::LogCapture log;
  EXPECT_FALSE(wallet.Add(ResourceType::Coins, 100).ok());
  EXPECT_TRUE(changes.empty());
  const auto stored = engine::Prefs::Current().Secure().Get("CoinsCount");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.value(), "12x") << "the unreadable entry is kept for recovery";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Coins not added"));
}

TEST_F(WalletFixture, SpendDoesNotOverwriteACoinBalanceThatCannotBeRead) {
  EXPECT_TRUE(engine::Prefs::Current().Secure().Set("CoinsCount", "12x").ok());
  engine::LogCapture log;
  EXPECT_FALSE(wallet.Spend(ResourceType::Coins, 10));
  // A negative spend is an addition. Even a balance read as -1 is not below -5, so the comparison
  // alone would let this through and overwrite the entry.
  EXPECT_FALSE(wallet.Spend(ResourceType::Coins, -5));
  EXPECT_TRUE(changes.empty());
  const auto stored = engine::Prefs::Current().Secure().Get("CoinsCount");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.value(), "12x");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Coins not spent"));
}

TEST_F(WalletFixture, NotEnoughIsAnInfoLine) {
  SetSecureCoins(5);
  engine::LogCapture log;
  EXPECT_FALSE(wallet.Spend(ResourceType::Coins, 6));
  // The parentheses hold the id, which is empty for coins.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Not enough Coins ()"));
}

TEST_F(WalletFixture, SecondInstanceDestroysItself) {
  auto& second = world.CreateObject("Wallet 2").AddComponent<ResourcesMgr>();
  second.Init();
  // A frame is run before the lookup, which leaves room for an object that is removed during the
  // step.
  world.Step(0.016f);
  EXPECT_EQ(ResourcesMgr::Agent.Get(), &wallet);
  EXPECT_EQ(world.FindObjectByName("Wallet 2"), nullptr);
}

}  // namespace
}  // namespace shell

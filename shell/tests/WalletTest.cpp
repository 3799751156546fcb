#include "shell/CloudSaveIOS.h"
#include "shell/ResourcesMgr.h"

#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shell {
namespace {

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
    wallet.OnResourceChanged.Subscribe([this](ResourceType type, const std::string& id, int value) {
      changes.push_back({type, id, value});
    });
  }
  ~WalletFixture() override { ResourcesMgr::Agent.Reset(); }

  void SetSecureCoins(std::optional<int> coins) {
    if (coins)
      CloudSaveIOS::CloudWriteInt("CoinsCount", *coins);
    else
      engine::Prefs::Current().Secure().Delete("CoinsCount");
  }

  engine::World world;
  ResourcesMgr& wallet;
  std::vector<Change> changes;
};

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
  SetSecureCoins(300);
  wallet.Add(ResourceType::Coins, 100);
  EXPECT_EQ(CloudSaveIOS::CloudReadInt("CoinsCount"), 400);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CoinsCount"), 400);
  EXPECT_EQ(changes, (std::vector<Change>{{ResourceType::Coins, "", 400}}));
}

TEST_F(WalletFixture, CoinsAreReadFromTheSecureStoreOnly) {
  SetSecureCoins(70);
  engine::PlayerPrefs::SetInt("CoinsCount", 9999);
  EXPECT_EQ(wallet.Get(ResourceType::Coins), 70);
}

TEST_F(WalletFixture, BoosterIdsAreCaseSensitiveEntries) {
  wallet.Set(ResourceType::Booster, 3, "Hint");
  EXPECT_EQ(wallet.Get(ResourceType::Booster, "Hint"), 3);
  EXPECT_EQ(wallet.Get(ResourceType::Booster, "hint"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Booster_Hint"), 3);
  wallet.Add(ResourceType::Booster, 0, "Block");
  EXPECT_EQ(changes.back(), (Change{ResourceType::Booster, "Block", 0}))
      << "adding 0 still announces the balance";
}

TEST_F(WalletFixture, BoosterWithoutIdOrUnknownTypeWritesNothingAndRaisesNothing) {
  engine::LogCapture log;
  wallet.Set(ResourceType::Booster, 5, "");
  wallet.Set(static_cast<ResourceType>(9), 5, "Hint");
  EXPECT_EQ(wallet.Get(ResourceType::Booster, ""), 0);
  EXPECT_FALSE(wallet.Spend(ResourceType::Booster, 0, ""));
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Booster_"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown resource: Booster, "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown resource: 9, Hint"));
}

TEST_F(WalletFixture, AddDoesNotOverwriteACoinBalanceThatCannotBeRead) {
  engine::Prefs::Current().Secure().Set("CoinsCount", "12x");
  engine::LogCapture log;
  wallet.Add(ResourceType::Coins, 100);
  EXPECT_TRUE(changes.empty());
  const auto stored = engine::Prefs::Current().Secure().Get("CoinsCount");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.value(), "12x") << "the unreadable entry is kept for recovery";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Coins not added"));
}

TEST_F(WalletFixture, SpendDoesNotOverwriteACoinBalanceThatCannotBeRead) {
  engine::Prefs::Current().Secure().Set("CoinsCount", "12x");
  engine::LogCapture log;
  EXPECT_FALSE(wallet.Spend(ResourceType::Coins, 10));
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
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Not enough Coins ()"));
}

TEST_F(WalletFixture, SecondInstanceDestroysItself) {
  auto& second = world.CreateObject("Wallet 2").AddComponent<ResourcesMgr>();
  second.Init();
  world.Step(0.016f);
  EXPECT_EQ(ResourcesMgr::Agent.Get(), &wallet);
  EXPECT_EQ(world.FindObjectByName("Wallet 2"), nullptr);
}

}  // namespace
}  // namespace shell

#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"

using engine::PlayerPrefs;
using engine::Prefs;
using engine::World;

TEST(Prefs, EachWorldHasItsOwnStores) {
  World first;
  World second;
  {
    World::Scope scope(first);
    PlayerPrefs::SetInt("PlayerLevel", 4);
    ASSERT_TRUE(Prefs::Current().Secure().Set("CoinsCount", "10"));
  }
  {
    World::Scope scope(second);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerLevel"));
    EXPECT_EQ(Prefs::Current().Secure().Get("CoinsCount").value(), "");
  }
  World::Scope scope(first);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 4);
}

TEST(Prefs, DataFolderStoresOutliveTheWorld) {
  TempFolder folder;
  engine::DataFolder::SetOverride(folder.path() / "data");
  {
    World world;
    ASSERT_TRUE(Prefs::Current().OpenDataFolder());
    PlayerPrefs::SetString("LastOpen", "today");  // never saved explicitly
    ASSERT_TRUE(Prefs::Current().Secure().Set("CoinsCount", "300"));
  }
  {
    World world;
    EXPECT_FALSE(PlayerPrefs::HasKey("LastOpen"));  // a new world starts in memory
    ASSERT_TRUE(Prefs::Current().OpenDataFolder());
    EXPECT_EQ(PlayerPrefs::GetString("LastOpen"), "today");
    EXPECT_EQ(Prefs::Current().Secure().Get("CoinsCount").value(), "300");
  }
  engine::DataFolder::SetOverride(std::nullopt);
}

// Worker threads run no world; what they write must reach the game's stores.
TEST(Prefs, ThreadsWithoutAWorldUseTheStoresTheGameOpened) {
  TempFolder folder;
  engine::DataFolder::SetOverride(folder.path() / "data");
  {
    World world;
    ASSERT_TRUE(Prefs::Current().OpenDataFolder());
    std::thread worker([] {
      ASSERT_EQ(World::Current(), nullptr);
      PlayerPrefs::SetInt("FromWorker", 7);
      ASSERT_TRUE(Prefs::Current().Secure().Set("WorkerSecret", "x"));
    });
    worker.join();
    EXPECT_EQ(PlayerPrefs::GetInt("FromWorker"), 7);
    EXPECT_EQ(Prefs::Current().Secure().Get("WorkerSecret").value(), "x");
  }
  {
    World world;
    ASSERT_TRUE(Prefs::Current().OpenDataFolder());
    EXPECT_EQ(PlayerPrefs::GetInt("FromWorker"), 7);  // committed when the first world ended
  }
  engine::DataFolder::SetOverride(std::nullopt);
}

namespace {
// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) previous_ = old;
    had_ = old != nullptr;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, previous_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string previous_;
  bool had_ = false;
};
}  // namespace

TEST(DataFolder, OverrideThenEnvironment) {
  ScopedEnv data("ZELVANOR_DATA_DIR", "/tmp/zelvanor-env");
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
  engine::DataFolder::SetOverride("/tmp/zelvanor-override");
  EXPECT_EQ(engine::DataFolder::Path(), "/tmp/zelvanor-override");
  engine::DataFolder::SetOverride(std::nullopt);
  EXPECT_EQ(engine::DataFolder::Path(), "/tmp/zelvanor-env");
  {
    ScopedEnv noData("ZELVANOR_DATA_DIR", nullptr);
    EXPECT_EQ(engine::DataFolder::Path(), "/tmp/xdg/zelvanor");
    ScopedEnv home("HOME", "/home/someone");
    {
      ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/data");
      EXPECT_EQ(engine::DataFolder::Path(), "/home/someone/.local/share/zelvanor");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::DataFolder::Path(), "/home/someone/.local/share/zelvanor");
  }
}

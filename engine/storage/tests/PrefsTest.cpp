/*
 * Runs saved preferences against real files: a test points DataFolder at a temporary folder, a
 * World supplies the stores behind Prefs::Current(), and OpenDataFolder() swaps its in-memory
 * stores for those on disk. PlayerPrefs calls then go to the stores in use, and the end of a world
 * commits changes that were not saved explicitly. The DataFolder override outlives any World, so
 * it has to be set before OpenDataFolder() and cleared again before other tests run. Failure cases
 * check both the message and the bytes on disk, because a refused open must leave the player's
 * files as they were.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/ReadOnlyDatabase.h"
#include "engine/testing/TempFolder.h"

#include <fstream>
#include <iterator>

using engine::PlayerPrefs;
using engine::Prefs;
using engine::World;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(Prefs, UnusablePreferencesStopWithAPlainMessageAndAreLeftAlone) {
  TempFolder folder;
  const auto data = folder.path() / "data";
  std::filesystem::create_directories(data);
  const std::string garbage(4096, 'x');
  std::ofstream(data / "prefs.db", std::ios::binary) << garbage;
  engine::DataFolder::SetOverride(data);
  World world;
  World::Scope scope(world);
  // Goes into the world's in-memory store before the failed open, so the last check can tell
  // whether that store was kept or swapped for an empty one.
  EXPECT_TRUE(PlayerPrefs::SetInt("PlayerLevel", 4).ok());
  const auto opened = Prefs::Current().OpenDataFolder();
  // Cleared ahead of the ASSERT, which returns from the test on failure and would leave the
  // override set for the tests that follow.
  engine::DataFolder::SetOverride(std::nullopt);
  ASSERT_FALSE(opened.ok());
  const std::string& message = opened.error().message;
  for (const std::string& part :
       {(data / "prefs.db").string(), std::string("the file is damaged"), std::string("Nothing was deleted"),
        "move the folder " + data.string() + " aside", std::string("ZELVANOR_DATA_DIR")}) {
    EXPECT_TRUE(Contains(message, part)) << part << " in: " << message;
  }
  // This is SQLite's own wording for such a file; the player gets the plain text checked above
  // instead.
  EXPECT_FALSE(Contains(message, "file is not a database"));
  EXPECT_EQ(FileBytes(data / "prefs.db"), garbage);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 4) << "the stores in use stay";
}

TEST(Prefs, ADataFolderThatIsAFileIsCalledAFileAndLeftAlone) {
  TempFolder folder;
  const auto data = folder.path() / "data";
  std::ofstream(data) << "notes";
  // Two ways of not being a folder: an ordinary file gets the more exact wording, while /dev/null
  // exists but is neither a regular file nor a folder.
  for (const auto& [path, what] :
       {std::pair{data, std::string(" is a file, not a folder")},
        std::pair{std::filesystem::path("/dev/null"), std::string(" is not a folder")}}) {
    engine::DataFolder::SetOverride(path);
    World world;
    World::Scope scope(world);
    const auto opened = Prefs::Current().OpenDataFolder();
    engine::DataFolder::SetOverride(std::nullopt);
    ASSERT_FALSE(opened.ok()) << path;
    const std::string& message = opened.error().message;
    EXPECT_TRUE(Contains(message, path.string() + what)) << message;
    EXPECT_TRUE(Contains(message, "Nothing was deleted")) << message;
    // The advice to move "the folder" aside would be wrong here, as there is no folder at that
    // path.
    EXPECT_FALSE(Contains(message, "the folder")) << message;
  }
  EXPECT_EQ(FileBytes(data), "notes");
}

TEST(Prefs, ABrokenSecureStoreDoesNotHoldBackIntactPreferences) {
  TempFolder folder;
  const auto data = folder.path() / "data";
  engine::DataFolder::SetOverride(data);
  {
    World world;
    World::Scope scope(world);
    ASSERT_TRUE(Prefs::Current().OpenDataFolder());
    EXPECT_TRUE(PlayerPrefs::SetInt("PlayerLevel", 7).ok());
    ASSERT_TRUE(Prefs::Current().Secure().Set("CoinsCount", "300"));
  }
  // The value 300 stays sealed in secure.db while the key that opens it is gone; prefs.db needs no
  // key and is intact.
  std::filesystem::remove(data / "secure.key");
  const std::string sealed = FileBytes(data / "secure.db");
  std::vector<std::string> reported;  // outlives the world, whose end may still save
  World world;
  World::Scope scope(world);
  // Subscribed before the open, because the open itself succeeds and the trouble with the secure
  // store is told only through the listeners.
  Prefs::Current().Failures().Subscribe([&](const base::Error& error) { reported.push_back(error.message); });
  const auto opened = Prefs::Current().OpenDataFolder();
  engine::DataFolder::SetOverride(std::nullopt);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 7);
  // A key that was never set reads as a successful empty string. An error here keeps the game from
  // taking the sealed 300 for no coins at all.
  const auto coins = Prefs::Current().Secure().Get("CoinsCount");
  ASSERT_FALSE(coins.ok()) << "unreadable, not missing";
  EXPECT_TRUE(Contains(coins.error().message, "secure.key is missing")) << coins.error().message;
  // Writing is refused too; otherwise the 0 would take the place of an entry that becomes readable
  // again once the key file is put back.
  EXPECT_FALSE(Prefs::Current().Secure().Set("CoinsCount", "0").ok());
  ASSERT_FALSE(reported.empty());
  EXPECT_TRUE(Contains(reported.front(), "move the folder " + data.string() + " aside")) << reported.front();
  ASSERT_TRUE(Prefs::Current().Failures().First().has_value());
  EXPECT_EQ(FileBytes(data / "secure.db"), sealed);
  EXPECT_FALSE(std::filesystem::exists(data / "secure.key"));
}

TEST(Prefs, FailuresOfTheStoresInUseReachTheWorldsListeners) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  {
    auto store = engine::PrefsStore::Open(file);
    ASSERT_TRUE(store.ok());
    EXPECT_TRUE(store.value()->SetInt("a", 1).ok());
  }
  // The header byte is patched only after the block above has closed the store, so no open
  // connection is working on the file.
  ASSERT_TRUE(MakeDatabaseReadOnly(file));
  std::vector<std::string> reported;  // outlives the world, whose end may still save
  World world;
  World::Scope scope(world);
  Prefs::Current().Failures().Subscribe([&](const base::Error& error) { reported.push_back(error.message); });
  auto opened = engine::PrefsStore::Open(file);
  ASSERT_TRUE(opened.ok());
  // Shared ownership keeps this store alive after the world drops it, which the last step needs.
  std::shared_ptr<engine::PrefsStore> readOnly = std::move(opened).value();
  Prefs::Current().Use(readOnly, nullptr);
  // Setting a value succeeds even on a read-only file, since it changes memory only. The failure
  // appears at Save(), so exactly one report is expected below.
  EXPECT_TRUE(PlayerPrefs::SetInt("a", 2).ok());
  EXPECT_FALSE(PlayerPrefs::Save().ok());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_TRUE(Contains(reported[0], "cannot be saved: the file or its folder is read-only")) << reported[0];
  // A failing secure write goes to the same listeners as the preferences and brings the count from
  // 1 to 2.
  Prefs::Current().Secure().SimulateFailure(true);
  EXPECT_FALSE(Prefs::Current().Secure().Set("CoinsCount", "1").ok());
  Prefs::Current().Secure().SimulateFailure(false);
  EXPECT_EQ(reported.size(), 2u);
  // A store no longer in use reports to nobody here.
  Prefs::Current().Use(engine::PrefsStore::InMemory(), nullptr);
  // The save still fails, but the count stays at 2: replacing a store also cuts its link to this
  // world's listeners.
  EXPECT_FALSE(readOnly->Save().ok());
  EXPECT_EQ(reported.size(), 2u);
}

TEST(Prefs, EachWorldHasItsOwnStores) {
  World first;
  World second;
  {
    World::Scope scope(first);
    EXPECT_TRUE(PlayerPrefs::SetInt("PlayerLevel", 4).ok());
    ASSERT_TRUE(Prefs::Current().Secure().Set("CoinsCount", "10"));
  }
  {
    World::Scope scope(second);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerLevel"));
    // A missing secure entry is a success with an empty value, not an error.
    EXPECT_EQ(Prefs::Current().Secure().Get("CoinsCount").value(), "");
  }
  // The first world stayed alive while the second was current, so its 4 must still be there when
  // it becomes current again.
  World::Scope scope(first);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 4);
}

TEST(Prefs, DataFolderStoresOutliveTheWorld) {
  TempFolder folder;
  engine::DataFolder::SetOverride(folder.path() / "data");
  {
    World world;
    ASSERT_TRUE(Prefs::Current().OpenDataFolder());
    EXPECT_TRUE(PlayerPrefs::SetString("LastOpen", "today").ok());  // never saved explicitly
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
      // A fatal assertion returns from this lambda only, not from the test; the checks after the
      // join still run and would fail for the missing values.
      ASSERT_EQ(World::Current(), nullptr);
      EXPECT_TRUE(PlayerPrefs::SetInt("FromWorker", 7).ok());
      ASSERT_TRUE(Prefs::Current().Secure().Set("WorkerSecret", "x"));
    });
    // Joined before reading, so both writes are finished and the worker cannot touch the stores
    // while the world is ending.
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
  // A null value removes the variable for the scope. The name is kept as a pointer, so it must
  // outlive the object, as a string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Copied at once, because the setenv or unsetenv below may invalidate the pointer that getenv
    // returned.
    if (old) previous_ = old;
    // Tells a variable that was unset from one that was set but empty; the destructor has to
    // restore these differently.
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
    // Hides the outer value until the block ends, so the search falls through to XDG_DATA_HOME,
    // where "zelvanor" is appended: /tmp/xdg becomes /tmp/xdg/zelvanor. The override and
    // ZELVANOR_DATA_DIR are used as given.
    ScopedEnv noData("ZELVANOR_DATA_DIR", nullptr);
    EXPECT_EQ(engine::DataFolder::Path(), "/tmp/xdg/zelvanor");
    ScopedEnv home("HOME", "/home/someone");
    {
      // A relative XDG_DATA_HOME is ignored as if it were unset, so the result comes from HOME and
      // does not depend on the working folder.
      ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/data");
      EXPECT_EQ(engine::DataFolder::Path(), "/home/someone/.local/share/zelvanor");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::DataFolder::Path(), "/home/someone/.local/share/zelvanor");
  }
}

#include "engine/storage/SecureStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "engine/testing/TempFolder.h"

using engine::SecureStore;

namespace {

std::unique_ptr<SecureStore> OpenOrDie(const std::filesystem::path& folder) {
  auto store = SecureStore::Open(folder);
  EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
  return store.ok() ? std::move(store).value() : SecureStore::InMemory();
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(SecureStore, KeepsValuesAcrossAReopen) {
  TempFolder folder;
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "1250"));
    ASSERT_TRUE(store->Set("Ring", "gold"));
    ASSERT_TRUE(store->Delete("Ring"));
  }
  auto store = OpenOrDie(folder.path());
  EXPECT_EQ(store->Get("CoinsCount").value(), "1250");
  auto missing = store->Get("Ring");
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.value(), "");
}

TEST(SecureStore, KeyFileIsPrivateAndFilesHoldNoPlaintext) {
  TempFolder folder;
  const std::string secret = "PlaintextCoinBalance-987654321";
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", secret));
  }
  struct stat info {};
  ASSERT_EQ(stat((folder.path() / "secure.key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(FileBytes(entry.path()).find(secret), std::string::npos) << entry.path();
  }
}

TEST(SecureStore, UnreadableEntryIsAnErrorNotAMissingValue) {
  TempFolder folder;
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "42"));
  }
  // Another install's key: the old entry can no longer be opened.
  std::filesystem::remove(folder.path() / "secure.key");
  auto store = OpenOrDie(folder.path());
  auto read = store->Get("CoinsCount");
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().message.find("42"), std::string::npos);
}

TEST(SecureStore, DamagedKeyFileIsReported) {
  TempFolder folder;
  std::ofstream(folder.path() / "secure.key") << "short";
  auto store = SecureStore::Open(folder.path());
  ASSERT_FALSE(store.ok());
  EXPECT_EQ(FileBytes(folder.path() / "secure.key"), "short");
}

// A first run that stopped right after creating the key file left it empty;
// nothing was sealed under it, so the store must open with a fresh key
// rather than refuse to open for good.
TEST(SecureStore, EmptyKeyFileWithoutEntriesIsReplaced) {
  for (const bool withEmptyDatabase : {false, true}) {
    TempFolder folder;
    if (withEmptyDatabase) {
      OpenOrDie(folder.path());  // creates the key and an empty database
      std::filesystem::resize_file(folder.path() / "secure.key", 0);
    } else {
      std::ofstream(folder.path() / "secure.key").close();
    }
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "300"));
    EXPECT_EQ(store->Get("CoinsCount").value(), "300");
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "secure.key"), 32u);
    struct stat info {};
    ASSERT_EQ(stat((folder.path() / "secure.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
}

TEST(SecureStore, EmptyKeyFileWithEntriesIsReportedAndKept) {
  TempFolder folder;
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "1250"));
  }
  std::filesystem::resize_file(folder.path() / "secure.key", 0);
  EXPECT_FALSE(SecureStore::Open(folder.path()).ok());
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "secure.key"), 0u);
}

TEST(SecureStore, CreatingTheKeyLeavesNoOtherFiles) {
  TempFolder folder;
  OpenOrDie(folder.path());
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_TRUE(entry.path().filename().string().starts_with("secure.")) << entry.path();
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
  }
}

TEST(SecureStore, InMemoryStoreCanSimulateFailures) {
  auto store = SecureStore::InMemory();
  ASSERT_TRUE(store->Set("k", "v"));
  store->SimulateFailure(true);
  EXPECT_FALSE(store->Get("k").ok());
  EXPECT_FALSE(store->Set("k", "w").ok());
  store->SimulateFailure(false);
  EXPECT_EQ(store->Get("k").value(), "v");
}

/*
 * Checks the encrypted store, which keeps sealed entries in secure.db and their key in secure.key
 * beside it. Most tests fill a store inside a block so that it closes, alter one of the two files,
 * then open the folder again. What Open() does with a bad key depends on the entries: an empty key
 * file is replaced while nothing is sealed, but with entries present a missing, empty or foreign
 * key is refused and the files stay untouched. Reads tell a damaged entry from a missing one, and
 * failed writes also reach the failure listeners.
 */
#include "engine/storage/SecureStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/storage/SqliteDatabase.h"
#include "engine/testing/TempFolder.h"

#include <sys/wait.h>
#include <unistd.h>

using engine::SecureStore;

namespace {

// Despite the name it does not stop the test: a failed open is recorded by EXPECT, and an
// in-memory store is returned so that callers can use the pointer without a check.
std::unique_ptr<SecureStore> OpenOrDie(const std::filesystem::path& folder) {
  auto store = SecureStore::Open(folder);
  EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
  return store.ok() ? std::move(store).value() : SecureStore::InMemory();
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Changes the database behind the store's back. It returns void because ASSERT needs that, so a
// failure ends this helper and not the calling test.
void Sql(const std::filesystem::path& database, const char* sql) {
  auto db = engine::SqliteDatabase::Open(database);
  ASSERT_TRUE(db.ok()) << db.error().message;
  ASSERT_TRUE(db.value()->Execute(sql).ok()) << sql;
}

// A store of a build from before the key check: entries only.
void ForgetTheKeyCheck(const std::filesystem::path& folder) {
  Sql(folder / "secure.db", "DROP TABLE keycheck;");
}

// Another install's key, in place of this one's.
void ReplaceTheKey(const std::filesystem::path& folder) {
  std::filesystem::remove(folder / "secure.key");
  // The 32 bytes match the length of a real key, so Open() cannot turn it down for its size and
  // has to notice that it does not fit the entries.
  std::ofstream(folder / "secure.key", std::ios::binary) << std::string(32, '\x5a');
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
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
  // Long and distinctive, so that finding it in a file could not be chance.
  const std::string secret = "PlaintextCoinBalance-987654321";
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", secret));
  }
  struct stat info {};
  ASSERT_EQ(stat((folder.path() / "secure.key").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions; 0600 means read and write for
  // the owner and nothing for anyone else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Goes through whatever the store left in the folder, not just the two known files, so a side
  // file of the database would be searched too.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(FileBytes(entry.path()).find(secret), std::string::npos) << entry.path();
  }
}

TEST(SecureStore, UnreadableEntryIsAnErrorNotAMissingValue) {
  TempFolder folder;
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "sealed-value-7"));
    ASSERT_TRUE(store->Set("Ring", "gold"));
  }
  // Puts 60 zero bytes in place of one sealed value while its row and the other entry stay, so the
  // row is found but cannot be unsealed.
  Sql(folder.path() / "secure.db", "UPDATE secrets SET box = zeroblob(60) WHERE key = 'CoinsCount';");
  auto store = OpenOrDie(folder.path());
  auto read = store->Get("CoinsCount");
  ASSERT_FALSE(read.ok());
  EXPECT_TRUE(Contains(read.error().message, "cannot read entry CoinsCount: the entry is damaged"))
      << read.error().message;
  // The message may name the entry, but it must not give away its value.
  EXPECT_EQ(read.error().message.find("sealed-value-7"), std::string::npos);
  EXPECT_EQ(store->Get("Ring").value(), "gold") << "the other entries still read";
}

TEST(SecureStore, AMissingKeyWithEntriesIsRefusedAndNothingIsReplaced) {
  TempFolder folder;
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "1250"));
  }
  const std::string database = FileBytes(folder.path() / "secure.db");
  std::filesystem::remove(folder.path() / "secure.key");
  // Tried twice because a first attempt that quietly created a new key would only show in the
  // second, which would no longer find the key missing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto store = SecureStore::Open(folder.path());
    ASSERT_FALSE(store.ok());
    EXPECT_TRUE(Contains(store.error().message, (folder.path() / "secure.key").string() + " is missing"))
        << store.error().message;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "secure.key")) << "no second key beside the entries";
  }
  EXPECT_EQ(FileBytes(folder.path() / "secure.db"), database);
}

TEST(SecureStore, AKeyThatDoesNotFitTheEntriesIsNoticedAtOpen) {
  // The second round drops the stored key check, so the mismatch has to be found from the entries
  // themselves.
  for (const bool olderStore : {false, true}) {
    TempFolder folder;
    {
      auto store = OpenOrDie(folder.path());
      ASSERT_TRUE(store->Set("CoinsCount", "sealed-value-7"));  // nothing a temporary path holds
    }
    if (olderStore) ForgetTheKeyCheck(folder.path());
    ReplaceTheKey(folder.path());
    auto store = SecureStore::Open(folder.path());
    ASSERT_FALSE(store.ok()) << "older store: " << olderStore;
    EXPECT_TRUE(Contains(store.error().message, "sealed under another key")) << store.error().message;
    EXPECT_EQ(store.error().message.find("sealed-value-7"), std::string::npos);
  }
}

TEST(SecureStore, AStoreWithoutTheKeyCheckGetsOneWithoutChangingItsEntries) {
  TempFolder folder;
  {
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store->Set("CoinsCount", "42"));
  }
  ForgetTheKeyCheck(folder.path());
  auto db = engine::SqliteDatabase::Open(folder.path() / "secure.db");
  ASSERT_TRUE(db.ok());
  // Prepares the query anew on each call, so it sees the row as it is then, through a connection
  // separate from the store's.
  const auto box = [&db] {
    auto row = db.value()->Prepare("SELECT box FROM secrets WHERE key = 'CoinsCount';");
    return row && row.value().Step() ? row.value().ColumnText(0) : std::string();
  };
  const std::string before = box();
  // The temporary store is gone at the end of this statement, so its work on the file is done
  // before the entry is compared.
  EXPECT_EQ(OpenOrDie(folder.path())->Get("CoinsCount").value(), "42");
  // The sealed bytes themselves must match, not just the value: adding the check may not seal the
  // entry again.
  EXPECT_EQ(box(), before);
  // The check is in place now: a replaced key shows at once.
  ReplaceTheKey(folder.path());
  EXPECT_FALSE(SecureStore::Open(folder.path()).ok());
}

TEST(SecureStore, StaleKeyTemporariesAreRemovedAtOpen) {
  TempFolder folder;
  OpenOrDie(folder.path());
  // A process that died half-way through creating the key, and one still running.
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  // Leaves at once with _exit, so the child does not run the test program's exit handlers or flush
  // its copied output buffers.
  if (dead == 0) _exit(0);
  // Reaps the child; until then it would remain as a zombie and its process id would still count
  // as existing.
  waitpid(dead, nullptr, 0);
  // The name ends in the id of the process that made the file, for example secure.key.new-4321.
  // The three files differ only in that ending: a finished process, no id at all, and the parent
  // of this test, which is still running.
  const auto stale = folder.path() / ("secure.key.new-" + std::to_string(dead));
  const auto odd = folder.path() / "secure.key.new-";
  const auto running = folder.path() / ("secure.key.new-" + std::to_string(getppid()));
  for (const auto& file : {stale, odd, running})
    std::ofstream(file, std::ios::binary) << std::string(32, '\x11');
  OpenOrDie(folder.path());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(odd));
  EXPECT_TRUE(std::filesystem::exists(running)) << "another process may still be linking it";
}

TEST(SecureStore, FailedWritesAreReportedToTheFailureListeners) {
  auto store = SecureStore::InMemory();
  std::vector<std::string> reported;
  store->Failures().Subscribe([&](const base::Error& error) { reported.push_back(error.message); });
  ASSERT_TRUE(store->Set("k", "v"));
  store->SimulateFailure(true);
  EXPECT_FALSE(store->Get("k").ok());
  EXPECT_FALSE(store->Set("k", "w").ok());
  EXPECT_FALSE(store->Delete("k").ok());
  // Three calls failed but only Set and Delete are reported; the failed Get tells its caller
  // alone.
  EXPECT_EQ(reported.size(), 2u) << "writes, not reads";
  ASSERT_TRUE(store->Failures().First().has_value());
  EXPECT_TRUE(Contains(store->Failures().First()->message, "cannot save secure entry k"));

  // Stands in for a store that could not be opened: reads return the given error unchanged and
  // writes fail as well.
  auto unusable = SecureStore::Unusable(base::Error{"the key file is missing"});
  EXPECT_EQ(unusable->Get("CoinsCount").error().message, "the key file is missing");
  EXPECT_FALSE(unusable->Set("CoinsCount", "1").ok());
}

TEST(SecureStore, DamagedKeyFileIsReported) {
  TempFolder folder;
  // Five bytes are neither empty nor a whole key. Such a file is refused and kept, unlike an empty
  // one.
  std::ofstream(folder.path() / "secure.key") << "short";
  auto store = SecureStore::Open(folder.path());
  ASSERT_FALSE(store.ok());
  EXPECT_EQ(FileBytes(folder.path() / "secure.key"), "short");
}

// A first run that stopped right after creating the key file left it empty;
// nothing was sealed under it, so the store must open with a fresh key
// rather than refuse to open for good.
TEST(SecureStore, EmptyKeyFileWithoutEntriesIsReplaced) {
  // The empty key file is tried both alone and beside a database that exists but has no entries.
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
    // A full 32-byte key has taken the place of the empty file, and the replacement must be as
    // private as a key made on a first run.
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
  // The only difference from the test above is the sealed entry: a fresh key could never read 1250
  // again, so the file has to stay empty and the open has to fail.
  std::filesystem::resize_file(folder.path() / "secure.key", 0);
  EXPECT_FALSE(SecureStore::Open(folder.path()).ok());
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "secure.key"), 0u);
}

TEST(SecureStore, CreatingTheKeyLeavesNoOtherFiles) {
  TempFolder folder;
  OpenOrDie(folder.path());
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_TRUE(entry.path().filename().string().starts_with("secure.")) << entry.path();
    // The key is first written under a ".new" name, which also starts with "secure." and so needs
    // its own check.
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
  // The refused write of "w" left the old value in place.
  EXPECT_EQ(store->Get("k").value(), "v");
}

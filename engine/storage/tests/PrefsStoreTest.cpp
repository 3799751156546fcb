/*
 * Checks a key-value preferences store through its public calls, both in memory and in database
 * files that are closed and opened again. The simpler tests cover types, defaults, deletes and
 * refused files. The harder ones fork child processes or start threads: pipes tell the parent how
 * far a child got, SIGKILL ends it with no chance to clean up, and a fresh open then shows what
 * had reached the file. Reads often use -1 as the default, so that a lost key is told from a
 * stored 0.
 */
#include "engine/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include "engine/testing/ReadOnlyDatabase.h"
#include "engine/testing/TempFolder.h"

using engine::PrefsStore;

namespace {

// A failed open fails the test yet returns an in-memory store, so the lines that follow have a
// valid pointer to work with.
std::unique_ptr<PrefsStore> OpenOrDie(const std::filesystem::path& file) {
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
  return store.ok() ? std::move(store).value() : PrefsStore::InMemory();
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(PrefsStore, ReadsTypedValuesAndDefaults) {
  auto store = PrefsStore::InMemory();
  EXPECT_TRUE(store->SetInt("level", 7).ok());
  EXPECT_TRUE(store->SetFloat("volume", 0.25f).ok());
  EXPECT_TRUE(store->SetString("name", "Zoé").ok());
  EXPECT_EQ(store->GetInt("level"), 7);
  EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("name"), "Zoé");
  EXPECT_EQ(store->GetInt("missing", 3), 3);
  // A key holding another type reads as the default, as on the phone.
  EXPECT_EQ(store->GetInt("volume", -1), -1);
  EXPECT_EQ(store->GetString("level", "x"), "x");

  store->DeleteKey("level");
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_TRUE(store->HasKey("name"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("name"));
}

TEST(PrefsStore, SavedValuesSurviveAReopen) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  {
    auto store = OpenOrDie(file);
    EXPECT_TRUE(store->SetInt("coins", 300).ok());
    EXPECT_TRUE(store->SetFloat("music", 0.5f).ok());
    EXPECT_TRUE(store->SetString("lang", "fr").ok());
    // The explicit length 3 keeps the zero byte; from the bare literal the string would end after
    // "a".
    EXPECT_TRUE(store->SetString("bytes", std::string("a\0b", 3)).ok());
    EXPECT_TRUE(store->SetInt("gone", 1).ok());
    ASSERT_TRUE(store->Save());
    // Made after the save, the delete and the 301 can reach the file only when the store goes out
    // of scope.
    store->DeleteKey("gone");
    EXPECT_TRUE(store->SetInt("coins", 301).ok());  // not saved explicitly: committed on close
  }
  auto store = OpenOrDie(file);
  EXPECT_EQ(store->GetInt("coins"), 301);
  EXPECT_FLOAT_EQ(store->GetFloat("music"), 0.5f);
  EXPECT_EQ(store->GetString("lang"), "fr");
  EXPECT_EQ(store->GetString("bytes"), std::string("a\0b", 3));
  EXPECT_FALSE(store->HasKey("gone"));
}

TEST(PrefsStore, FloatsThatAreNotFiniteSurviveAReopen) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  const float infinity = std::numeric_limits<float>::infinity();
  {
    auto store = OpenOrDie(file);
    // SQLite stores a NaN bound as a double as NULL, so this value needs more than a plain number
    // column to come back.
    EXPECT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()).ok());
    EXPECT_TRUE(store->SetFloat("up", infinity).ok());
    EXPECT_TRUE(store->SetFloat("down", -infinity).ok());
    EXPECT_TRUE(store->SetFloat("tiny", std::numeric_limits<float>::denorm_min()).ok());
    ASSERT_TRUE(store->Save());
  }
  auto store = OpenOrDie(file);
  // The default 1.0 would fail here, so a lost value is noticed; NaN never equals itself, hence
  // isnan.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
  EXPECT_EQ(store->GetFloat("up"), infinity);
  EXPECT_EQ(store->GetFloat("down"), -infinity);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
}

TEST(PrefsStore, DeleteAllIsCommittedWithLaterWrites) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  {
    auto store = OpenOrDie(file);
    EXPECT_TRUE(store->SetInt("a", 1).ok());
    EXPECT_TRUE(store->SetInt("b", 2).ok());
    ASSERT_TRUE(store->Save());
    // The first two keys are already in the file, so the second save has to carry both their
    // removal and the new key.
    store->DeleteAll();
    EXPECT_TRUE(store->SetInt("c", 3).ok());
    ASSERT_TRUE(store->Save());
  }
  auto store = OpenOrDie(file);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("c"), 3);
}

TEST(PrefsStore, UnreadableFileIsReportedAndLeftAlone) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  const std::string garbage(4096, 'x');
  std::ofstream(file, std::ios::binary) << garbage;
  auto store = PrefsStore::Open(file);
  ASSERT_FALSE(store.ok());
  EXPECT_NE(store.error().message.find("prefs.db"), std::string::npos);
  // The same 4096 bytes show that the refused file was neither replaced nor repaired.
  EXPECT_EQ(FileBytes(file), garbage);
}

TEST(PrefsStore, UnusableFilesAreNamedWithTheReasonInPlainWords) {
  TempFolder folder;
  struct Case {
    std::filesystem::path file;
    const char* reason;
  };
  const auto garbage = folder.path() / "garbage.db";
  std::ofstream(garbage, std::ios::binary) << std::string(4096, 'x');
  // One file with bad content, one in a missing folder, and a folder given where a file belongs.
  const Case cases[] = {
      {garbage, "the file is damaged"},
      {folder.path() / "no" / "such" / "prefs.db", "cannot be opened"},
      {folder.path(), "cannot be opened"},
  };
  for (const Case& c : cases) {
    auto store = PrefsStore::Open(c.file);
    ASSERT_FALSE(store.ok()) << c.file;
    EXPECT_NE(store.error().message.find("preferences file " + c.file.string()), std::string::npos)
        << store.error().message;
    EXPECT_NE(store.error().message.find(c.reason), std::string::npos) << store.error().message;
    EXPECT_EQ(store.error().message.find("disk I/O error"), std::string::npos);
    EXPECT_EQ(store.error().message.find("unable to open database file"), std::string::npos);
  }
}

TEST(PrefsStore, SavesThatFailNameTheFileAndAreReported) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  {
    auto store = OpenOrDie(file);
    EXPECT_TRUE(store->SetInt("level", 3).ok());
    ASSERT_TRUE(store->Save());
  }
  // Done once the first store is closed, so level 3 is in the file before writing to it stops
  // working.
  ASSERT_TRUE(MakeDatabaseReadOnly(file));
  auto store = OpenOrDie(file);
  EXPECT_EQ(store->GetInt("level"), 3) << "the game still reads what it had";
  std::vector<std::string> reported;
  store->Failures().Subscribe([&](const base::Error& error) { reported.push_back(error.message); });
  EXPECT_TRUE(store->SetInt("level", 4).ok()) << "the write itself is taken";
  const auto saved = store->Save();
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().message,
            "preferences file " + file.string() + " cannot be saved: the file or its folder is read-only");
  // Exactly one report is expected, from the save; the accepted SetInt adds none.
  EXPECT_EQ(reported, std::vector<std::string>{saved.error().message});
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_TRUE(store->LastError().has_value());
}

// Two first runs at once on a new data folder: each child opens the same new
// file the moment the parent lets them go.
TEST(PrefsStore, TwoFirstRunsAtOnceBothOpen) {
  for (int round = 0; round < 20; ++round) {
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 3; ++c) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // A write end left open here would keep the read below from ever seeing the end of the
        // pipe.
        close(go[1]);
        char start = 0;
        // Blocks until the last write end is closed; nothing is sent, so the expected result is 0
        // bytes.
        if (read(go[0], &start, 1) != 0) _exit(4);
        auto store = PrefsStore::Open(file);
        if (!store) _exit(2);
        EXPECT_TRUE(store.value()->SetInt("child" + std::to_string(c), c).ok());
        // _exit skips destructors and the remaining tests, so the save must do the commit; the
        // exit code tells the parent which step failed.
        _exit(store.value()->Save() ? 0 : 3);
      }
      children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // every child wakes at once
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
    auto store = OpenOrDie(file);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(store->GetInt("child" + std::to_string(c), -1), c);
  }
}

TEST(PrefsStore, ConcurrentWritersLoseNothing) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  {
    auto store = OpenOrDie(file);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
      writers.emplace_back([&store, t] {
        for (int i = 0; i < 200; ++i) {
          EXPECT_TRUE(store->SetInt("k" + std::to_string(t) + "_" + std::to_string(i), i).ok());
          // Saves at i = 0, 50, 100 and 150, so 16 saves from four threads can overlap with the
          // others' writes.
          if (i % 50 == 0) {
            EXPECT_TRUE(store->Save().ok());
          }
          store->GetInt("k0_0");
        }
      });
    }
    for (auto& writer : writers) writer.join();
    // Covers the values written after a thread's own last save, i = 151 to 199.
    ASSERT_TRUE(store->Save());
  }
  auto store = OpenOrDie(file);
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 200; ++i)
      ASSERT_EQ(store->GetInt("k" + std::to_string(t) + "_" + std::to_string(i), -1), i);
  }
}

// A child process commits values in a loop and reports each commit through a
// pipe; it is killed without warning mid-loop. Everything it reported must be
// readable afterwards.
TEST(PrefsStore, KilledWriterLeavesEveryCommittedValue) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    auto opened = PrefsStore::Open(file);
    if (!opened) _exit(2);
    auto& store = opened.value();
    for (int i = 0;; ++i) {
      EXPECT_TRUE(store->SetInt("value" + std::to_string(i), i).ok());
      EXPECT_TRUE(
          store->SetString("text" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)))
              .ok());
      EXPECT_TRUE(store->SetInt("last", i).ok());
      if (!store->Save()) _exit(3);
      // Sent only after Save() has succeeded, so a number in the pipe stands for a committed
      // round.
      if (write(report[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // Without this the draining loop below would wait forever, as the parent itself would still hold
  // a write end.
  close(report[1]);
  int lastCommitted = -1;
  // After 40 reports, 0 to 39, the child is well under way and still looping when it is killed.
  for (int got = 0; got < 40; ++got) {
    ASSERT_EQ(read(report[0], &lastCommitted, sizeof lastCommitted),
              static_cast<ssize_t>(sizeof lastCommitted));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // An exit code here would mean that the child stopped on an error before the kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  // Commits reported after our last read still count.
  int more = 0;
  while (read(report[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) lastCommitted = more;
  close(report[0]);

  auto store = OpenOrDie(file);
  // At least, not equal: the kill may fall between a commit and its report, so the file can hold
  // round 58 when 57 was the last one reported.
  EXPECT_GE(store->GetInt("last", -1), lastCommitted);
  for (int i = 0; i <= lastCommitted; ++i) {
    ASSERT_EQ(store->GetInt("value" + std::to_string(i), -1), i);
    ASSERT_EQ(store->GetString("text" + std::to_string(i)),
              std::string(200, static_cast<char>('a' + i % 26)));
  }
}

// Saves made inside a batch wait for its end: a process killed after one of
// them keeps none of the batch, and the batch's end commits every write at once.
TEST(PrefsStore, ABatchIsCommittedWholeOrNotAtAll) {
  TempFolder folder;
  // The child is killed in both runs; they differ only in whether Commit() was called first.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "killed inside");
    const auto file = folder.path() / (commit ? "committed.db" : "killed.db");
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      auto opened = PrefsStore::Open(file);
      if (!opened) _exit(2);
      auto& store = opened.value();
      EXPECT_TRUE(store->SetInt("before", 1).ok());
      if (!store->Save()) _exit(3);
      {
        PrefsStore::Batch batch(*store);
        EXPECT_TRUE(store->SetInt("level", 2).ok());
        if (!store->Save()) _exit(3);  // a manager's own save, held for the batch
        EXPECT_TRUE(store->SetInt("worth", 500).ok());
        if (!store->Save()) _exit(3);
        if (commit && !batch.Commit()) _exit(3);
        const char done = 'x';
        if (write(report[1], &done, 1) != 1) _exit(4);
        // Holds the child inside the block, so the batch's destructor cannot run before the kill.
        pause();
      }
      _exit(0);
    }
    close(report[1]);
    char done = 0;
    // Waits until the child has made its saves, and its commit if there is one, so the kill cannot
    // come too early.
    ASSERT_EQ(read(report[0], &done, 1), 1);
    close(report[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = OpenOrDie(file);
    // Saved before the batch began, so it survives in both runs.
    EXPECT_EQ(store->GetInt("before", -1), 1);
    EXPECT_EQ(store->GetInt("level", -1), commit ? 2 : -1);
    EXPECT_EQ(store->GetInt("worth", -1), commit ? 500 : -1);
  }
}

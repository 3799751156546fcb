#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/Result.h"
#include "engine/storage/StorageFailures.h"

namespace engine {

class SqliteDatabase;

// The key-value preferences store: integers, floats and texts by key.
// A value written is readable at once; Save() makes everything written so far
// durable in one transaction, and the destructor saves what is still pending,
// so a crash loses at most the writes since the last Save() and never leaves
// a half-written file. Safe to call from several threads.
class PrefsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // A store that lives only as long as the object; for tests and tools.
  static std::unique_ptr<PrefsStore> InMemory();
  // Opens (creating when missing) the database file. A file that cannot be
  // read is reported, naming the file and the reason, and left untouched.
  static base::Result<std::unique_ptr<PrefsStore>> Open(const std::filesystem::path& file);

  explicit PrefsStore(std::unique_ptr<SqliteDatabase> db, std::filesystem::path file = {});
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  ~PrefsStore();

  // A key stored with another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // The entry with its type, or nothing when the key is missing.
  std::optional<Value> Get(std::string_view key) const;

  // A write is taken at once (it fails only when the store cannot take it);
  // whether it lasts is Save()'s outcome.
  base::Status SetInt(std::string_view key, int value);
  base::Status SetFloat(std::string_view key, float value);
  base::Status SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // A failure names the file and the reason and is reported to Failures();
  // the changes stay pending for the next Save().
  base::Status Save();

  // Writes that belong together (one outcome booked by several managers, each
  // saving its own values) are committed in one transaction: while a Batch
  // lives, Save() only marks the writes for the batch, and the batch's end
  // commits them all, so a crash keeps all of them or none.
  class Batch {
   public:
    explicit Batch(PrefsStore& store) : store_(&store) { store.BeginBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();
    // Ends the batch now with its one commit (what Save() would say).
    base::Status Commit();

   private:
    PrefsStore* store_;
  };

  // The error of the last failed Save(), cleared by a successful one.
  std::optional<base::Error> LastError() const;
  StorageFailures& Failures() { return failures_; }

 private:
  base::Status Load();
  // Commit() names the file in its error; CommitPending() does the work.
  base::Status Commit();
  base::Status CommitPending();
  base::Status Write(std::string_view key, Value value);
  void BeginBatch();
  base::Status EndBatch();

  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  // Changes since the last commit; an empty optional marks a deletion.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool pendingClear_ = false;
  int batches_ = 0;
  std::unique_ptr<SqliteDatabase> db_;
  std::filesystem::path file_;
  std::optional<base::Error> lastError_;
  StorageFailures failures_;
};

}  // namespace engine

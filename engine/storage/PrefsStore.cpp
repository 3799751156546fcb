/*
 * Serves preferences from a map in memory and writes them to SQLite in bulk. Load() fills values_
 * once when the file is opened; after that a key is read from values_ alone, while single writes
 * and deletions also go into pending_, which Save() turns into one transaction. Batches are
 * counted, and while the count is above zero Save() leaves the commit to the last EndBatch(). One
 * mutex guards the maps, the count and the database; Commit() and CommitPending() expect it to be
 * held.
 */
#include "engine/storage/PrefsStore.h"

#include <utility>

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/SqliteDatabase.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so changing one would make existing files read back
// wrongly.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

template <class T>
T Read(const std::map<std::string, PrefsStore::Value, std::less<>>& values, std::string_view key,
       T fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  // The type must match exactly: with 3 stored as an int, Read<float> gives the fallback, not 3.0.
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return fallback;
}

// SQLite keeps a NaN as NULL; a float entry holding NULL was a NaN.
float ReadFloat(const SqliteStatement& rows) {
  if (rows.ColumnIsNull(2)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(rows.ColumnDouble(2));
}

base::Status BindValue(SqliteStatement& insert, const PrefsStore::Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    insert.Bind(2, static_cast<long long>(kInt)).Bind(3, static_cast<long long>(*number));
  } else if (const float* real = std::get_if<float>(&value)) {
    // Each finite float fits a double exactly, so the cast back in ReadFloat gives the same
    // number.
    insert.Bind(2, static_cast<long long>(kFloat)).Bind(3, static_cast<double>(*real));
  } else {
    insert.Bind(2, static_cast<long long>(kText)).Bind(3, std::get<std::string>(value));
  }
  return insert.Run();
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::make_unique<PrefsStore>(nullptr); }

base::Result<std::unique_ptr<PrefsStore>> PrefsStore::Open(const std::filesystem::path& file) {
  auto db = SqliteDatabase::Open(file);
  if (!db)
    return base::Error{"preferences file " + file.string() + " cannot be opened: " + db.error().message};
  auto store = std::make_unique<PrefsStore>(std::move(db).value(), file);
  if (base::Status loaded = store->Load(); !loaded) {
    store->db_.reset();  // never write over a file we could not read
    return base::Error{"preferences file " + file.string() + " cannot be read: " + loaded.error().message};
  }
  return store;
}

PrefsStore::PrefsStore(std::unique_ptr<SqliteDatabase> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {}

PrefsStore::~PrefsStore() {
  std::lock_guard lock(mutex_);
  if (base::Status status = Commit(); !status) Log::Error(status.error().message);
}

base::Status PrefsStore::Load() {
  if (base::Status created = db_->Execute(
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);");
      !created) {
    return created;
  }
  auto select = db_->Prepare("SELECT key, kind, value FROM prefs;");
  if (!select) return select.error();
  SqliteStatement& rows = select.value();
  while (rows.Step()) {
    std::string key = rows.ColumnText(0);
    switch (rows.ColumnInt(1)) {
      case kInt:
        values_.insert_or_assign(std::move(key), static_cast<int>(rows.ColumnInt(2)));
        break;
      case kFloat:
        values_.insert_or_assign(std::move(key), ReadFloat(rows));
        break;
      case kText:
        values_.insert_or_assign(std::move(key), rows.ColumnText(2));
        break;
      default:
        break;  // written by a newer build; keep it in the file, ignore it here
    }
  }
  // Step() ends the loop on a failure too; Done() tells that from the last row.
  return rows.Done();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  return Read<int>(values_, key, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  return Read<float>(values_, key, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  return Read<std::string>(values_, key, std::string(defaultValue));
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

base::Status PrefsStore::Write(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  // The first map takes a copy and the second the original, so the move has to come last.
  pending_.insert_or_assign(std::string(key), std::move(value));
  return base::Status::Ok();
}

base::Status PrefsStore::SetInt(std::string_view key, int value) { return Write(key, value); }
base::Status PrefsStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
base::Status PrefsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
  // The deletion is recorded even when values_ lacks the key, since the file may hold it with a
  // kind that Load() skipped.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PrefsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  // Earlier changes are moot once the table is emptied. Later ones are kept: SetInt("a", 1),
  // DeleteAll(), SetInt("b", 2) commits as one DELETE of all rows and one insert of b.
  pending_.clear();
  pendingClear_ = true;
}

base::Status PrefsStore::Save() {
  base::Status status;
  {
    std::lock_guard lock(mutex_);
    if (batches_ > 0) return {};  // the batch's end commits it with the rest
    status = Commit();
    if (status) {
      lastError_.reset();
    } else {
      lastError_ = status.error();
    }
  }
  // Reported after the lock is released: a listener that calls back, say for LastError(), would
  // otherwise lock the same mutex twice.
  if (!status) failures_.Report(status.error());
  return status;
}

void PrefsStore::BeginBatch() {
  std::lock_guard lock(mutex_);
  ++batches_;
}

base::Status PrefsStore::EndBatch() {
  {
    std::lock_guard lock(mutex_);
    if (batches_ > 0) --batches_;
    // With two batches nested, the inner end takes the count from 2 to 1 and commits nothing; the
    // outer one reaches 0. Save() takes the mutex itself, so it is called after this block.
    if (batches_ > 0) return {};
  }
  return Save();
}

PrefsStore::Batch::~Batch() {
  if (store_) (void)store_->EndBatch();
}

base::Status PrefsStore::Batch::Commit() {
  // Clearing store_ first makes a second Commit() and the destructor do nothing, so one Batch
  // lowers the count once.
  PrefsStore* store = std::exchange(store_, nullptr);
  return store ? store->EndBatch() : base::Status{};
}

std::optional<base::Error> PrefsStore::LastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

base::Status PrefsStore::Commit() {
  base::Status status = CommitPending();
  if (status) return status;
  return base::Error{"preferences file " + file_.string() + " cannot be saved: " + status.error().message};
}

base::Status PrefsStore::CommitPending() {
  // An in-memory store has nowhere to write; dropping the pending changes keeps pending_ from
  // growing, and values_ still holds the data.
  if (db_ == nullptr) {
    pending_.clear();
    pendingClear_ = false;
    return base::Status::Ok();
  }
  if (pending_.empty() && !pendingClear_) return base::Status::Ok();
  auto insert = db_->Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);");
  auto erase = db_->Prepare("DELETE FROM prefs WHERE key = ?1;");
  if (!insert) return insert.error();
  if (!erase) return erase.error();
  // IMMEDIATE takes SQLite's write lock now, so a file locked by another writer fails here, before
  // any row changes.
  if (base::Status begun = db_->Execute("BEGIN IMMEDIATE;"); !begun) return begun;

  // Emptying the table comes first: after a DeleteAll(), pending_ holds only what was changed
  // later.
  base::Status status = pendingClear_ ? db_->Execute("DELETE FROM prefs;") : base::Status::Ok();
  for (auto it = pending_.begin(); status && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    if (value) {
      insert.value().Bind(1, key);
      status = BindValue(insert.value(), *value);
    } else {
      status = erase.value().Bind(1, key).Run();
    }
  }
  if (status) status = db_->Execute("COMMIT;");
  if (!status) {
    // The commit's own failure is what the caller hears; a failed rollback adds nothing to it.
    db_->Execute("ROLLBACK;").IgnoreError();  // pending changes stay for the next Save()
    return status;
  }
  pending_.clear();
  pendingClear_ = false;
  return base::Status::Ok();
}

}  // namespace engine

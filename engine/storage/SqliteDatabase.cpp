/*
 * Wraps the SQLite C API so that handles are closed by destructors and failures come back as
 * plain-language values. A new connection is put in WAL mode before a caller gets it, and it hands
 * out prepared statements that borrow it. A statement is bound, stepped and read row by row, or
 * run to its end in one call. The result code of its last step decides whether it may step again,
 * needs a reset before a bind, or counts as failed.
 */
#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

namespace {

// What a player can act on, instead of SQLite's own wording.
std::string PlainReason(int code, const char* raw) {
  // Extended codes carry the general one in their low byte: 266, a read error, gives 266 & 0xff =
  // 10, which is SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program (perhaps a second copy of the game) keeps the file locked";
    case SQLITE_READONLY:
      return "the file or its folder is read-only";
    case SQLITE_CANTOPEN:
      return "the file cannot be opened or created (its folder may be missing or read-only)";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "permission to use the file is denied";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "the file is damaged";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_IOERR:
      return "the disk reported a read or write error";
    case SQLITE_NOMEM:
      return "the game ran out of memory";
    default:
      return raw ? std::string(raw) : std::string("unknown error ") + std::to_string(code);
  }
}

constexpr std::chrono::milliseconds kBusyTimeout(5000);

}  // namespace

// The source is left with null pointers, so its destructor finalizes nothing and the statement
// keeps a single owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      lastCode_(other.lastCode_),
      lastError_(std::move(other.lastError_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    lastCode_ = other.lastCode_;
    lastError_ = std::move(other.lastError_);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// SQLite refuses new values while a statement is mid-walk, so the binds call this first; in a
// chain only the first bind has anything to reset.
void SqliteStatement::Reset() {
  if (lastCode_ != 0) {
    sqlite3_reset(stmt_);
    lastCode_ = 0;
    lastError_.clear();
  }
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  Reset();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call. Indexes
  // start at 1.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
  Reset();
  sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, long long number) {
  Reset();
  sqlite3_bind_int64(stmt_, index, number);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double number) {
  Reset();
  sqlite3_bind_double(stmt_, index, number);
  return *this;
}

bool SqliteStatement::Step() {
  // Only a fresh statement (0) or one on a row may step on. Stepping a finished one again would
  // make SQLite start it over.
  if (lastCode_ == SQLITE_DONE || (lastCode_ != 0 && lastCode_ != SQLITE_ROW)) return false;
  lastCode_ = sqlite3_step(stmt_);
  if (lastCode_ == SQLITE_ROW) return true;
  if (lastCode_ != SQLITE_DONE) lastError_ = PlainReason(lastCode_, sqlite3_errmsg(db_));
  return false;
}

base::Status SqliteStatement::Done() const {
  if (lastCode_ == SQLITE_DONE || lastCode_ == SQLITE_ROW || lastCode_ == 0) return base::Status::Ok();
  return base::Error{lastError_};
}

base::Status SqliteStatement::Run() {
  while (Step()) {
  }
  // Taken before the code is cleared below; afterwards Done() answers Ok, so only this return
  // value tells of a failure. Parameters not bound again are NULL on the next run.
  base::Status status = Done();
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  lastCode_ = 0;
  return status;
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

bool SqliteStatement::ColumnIsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

long long SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::ColumnText(int column) const {
  // Blob access keeps every byte, including ones that are not UTF-8.
  const void* data = sqlite3_column_blob(stmt_, column);
  // Asked for after the blob, because fetching the blob may convert the value and change its size.
  const int size = sqlite3_column_bytes(stmt_, column);
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

base::Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Wrapped before the code is checked, because a failed open usually still yields a handle that
  // must be closed.
  auto db = std::make_unique<SqliteDatabase>(raw);
  if (code != SQLITE_OK) return base::Error{PlainReason(code, raw ? sqlite3_errmsg(raw) : nullptr)};
  sqlite3_busy_timeout(raw, static_cast<int>(kBusyTimeout.count()));
  // Switching a new file to WAL does not go through the busy handler: a second
  // copy of the game starting at the same moment must wait like any other access.
  const auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
  for (const char* pragma : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;"}) {
    int result = SQLITE_OK;
    std::string message;
    while ((result = db->Run(pragma, message)) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (result != SQLITE_OK) return base::Error{PlainReason(result, message.c_str())};
  }
  return db;
}

// With statements still open, sqlite3_close_v2 puts off the real close until the last one is
// finalized.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

int SqliteDatabase::Run(const char* sql, std::string& message) {
  char* raw = nullptr;
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &raw);
  // Copied before SQLite's own buffer is freed on the next line.
  message = raw ? raw : (code == SQLITE_OK ? "" : sqlite3_errmsg(db_));
  sqlite3_free(raw);
  return code;
}

base::Status SqliteDatabase::Execute(const char* sql) {
  std::string message;
  const int code = Run(sql, message);
  if (code == SQLITE_OK) return base::Status::Ok();
  return base::Error{PlainReason(code, message.c_str())};
}

base::Result<SqliteStatement> SqliteDatabase::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return base::Error{PlainReason(code, sqlite3_errmsg(db_))};
  }
  return SqliteStatement(db_, stmt);
}

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace engine

#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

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

void SqliteStatement::Reset() {
  if (lastCode_ != 0) {
    sqlite3_reset(stmt_);
    lastCode_ = 0;
    lastError_.clear();
  }
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  Reset();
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
  if (lastCode_ == SQLITE_DONE || (lastCode_ != 0 && lastCode_ != SQLITE_ROW)) return false;
  lastCode_ = sqlite3_step(stmt_);
  if (lastCode_ == SQLITE_ROW) return true;
  if (lastCode_ != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
  return false;
}

base::Status SqliteStatement::Done() const {
  if (lastCode_ == SQLITE_DONE || lastCode_ == SQLITE_ROW || lastCode_ == 0) return base::Status::Ok();
  return base::Error{lastError_};
}

base::Status SqliteStatement::Run() {
  while (Step()) {
  }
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
  const int size = sqlite3_column_bytes(stmt_, column);
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

base::Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  auto db = std::make_unique<SqliteDatabase>(raw);
  if (code != SQLITE_OK) {
    return base::Error{"cannot open " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory")};
  }
  sqlite3_busy_timeout(raw, 5000);
  for (const char* pragma : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;"}) {
    if (base::Status status = db->Execute(pragma); !status) {
      return base::Error{"cannot open " + file.string() + ": " + status.error().message};
    }
  }
  return db;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

base::Status SqliteDatabase::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return base::Status::Ok();
  base::Error error{message ? message : sqlite3_errmsg(db_)};
  sqlite3_free(message);
  return error;
}

base::Result<SqliteStatement> SqliteDatabase::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return base::Error{sqlite3_errmsg(db_)};
  }
  return SqliteStatement(db_, stmt);
}

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace engine

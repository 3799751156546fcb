#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared statement; reset and rebound for every use.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  SqliteStatement(SqliteStatement&&) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindBlob(int index, std::string_view bytes);
  SqliteStatement& Bind(int index, long long number);
  SqliteStatement& Bind(int index, double number);

  // True while a row is available; false when done. Errors end the walk and
  // are reported by Done().
  bool Step();
  base::Status Done() const;
  // Runs a statement that returns no rows.
  base::Status Run();

  int ColumnType(int column) const;
  bool ColumnIsNull(int column) const;
  long long ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  void Reset();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  int lastCode_ = 0;
  std::string lastError_;
};

// An open SQLite connection in WAL mode with full syncs on commit, so a
// committed transaction survives a crash or power loss. Locked files are
// waited for (up to 5 seconds) before an access fails. Errors say in plain
// words what is wrong with the file; they do not name it (the caller does).
class SqliteDatabase {
 public:
  static base::Result<std::unique_ptr<SqliteDatabase>> Open(const std::filesystem::path& file);
  // Adopts an open connection.
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  base::Status Execute(const char* sql);
  base::Result<SqliteStatement> Prepare(const char* sql);
  std::string LastError() const;

 private:
  // sqlite3_exec's result code, with its message in `message`.
  int Run(const char* sql, std::string& message);

  sqlite3* db_ = nullptr;
};

}  // namespace engine

// A thin RAII adapter over the SQLite C API: one connection, prepared statements, errors as exceptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lh {

/// A failed SQLite call: the extended result code and SQLite's own message.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  /// Extended result code (SQLITE_CORRUPT, SQLITE_IOERR_WRITE, ...).
  int code() const { return code_; }
  /// True when the file itself is not a usable database (not a database, malformed), as
  /// opposed to a passing condition such as a lock, a full disk or an I/O error.
  bool fileIsBad() const;

 private:
  int code_;
};

class SqliteStatement;

enum class SqliteAccess {
  ReadWrite,  ///< opens or creates the file
  ReadOnly,   ///< opens an existing file and never writes it, its side files or its folder
};

/// One open database connection. Not thread-safe; use from one thread.
class SqliteDb {
 public:
  /// Opens the file as `access` says; the path is only ever a file path, never an SQLite URI or
  /// ":memory:". Throws SqliteError.
  explicit SqliteDb(const std::filesystem::path& file, SqliteAccess access = SqliteAccess::ReadWrite);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  /// Runs fixed SQL text that takes no parameters. Throws SqliteError.
  void exec(const char* sql);
  /// Compiles one statement; outside input goes into its parameters only. Throws SqliteError.
  SqliteStatement prepare(std::string_view sql);
  /// How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
  void setBusyTimeout(int milliseconds);
  /// Whether a transaction is open (one that failed half way may still be).
  bool inTransaction() const;

 private:
  sqlite3* db_ = nullptr;
};

/// A compiled statement; it must not outlive its connection.
class SqliteStatement {
 public:
  /// An empty statement, to be assigned a compiled one.
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// Parameters count from 1. The text is copied, so it may go away after the call.
  void bind(int index, std::string_view text);
  void bind(int index, std::int64_t value);
  /// Advances; true while a row is ready. Throws SqliteError.
  bool step();
  /// Runs a statement that returns no rows, then resets it, also when it fails. Throws SqliteError.
  void run();

  /// Column values of the current row, counting from 0.
  bool isText(int column) const;
  bool isInteger(int column) const;
  std::string text(int column) const;
  std::int64_t integer(int column) const;

 private:
  /// Readies the statement to run again and clears its bindings.
  void reset();

  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace lh

// The SQLite adapter: connection, statements and error mapping.
#include "platform/store/sqlite_db.hpp"

#include <sqlite3.h>

#include <string>
#include <system_error>
#include <utility>

namespace lh {
namespace {

// SQLite's own text for a failed system call ("disk I/O error") hides which one; errno tells.
SqliteError lastError(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  std::string message = sqlite3_errmsg(db);
  const int primary = code & 0xff;
  const int systemError = sqlite3_system_errno(db);
  if ((primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) && systemError != 0)
    message += ": " + std::generic_category().message(systemError);
  return SqliteError(code, message);
}

void check(sqlite3* db, int result) {
  if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) throw lastError(db);
}

bool hasWriteAheadLog(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file.string() + "-wal", error);
  return !error && size > 0;
}

// "file:" followed by the absolute path with every byte that could mean something to a URI
// escaped, so the path stays exactly the path.
std::string immutableUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error)
    throw SqliteError(SQLITE_CANTOPEN, "no absolute path for " + file.string() + ": " + error.message());
  std::string uri = "file://";
  for (const unsigned char c : absolute.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[(c >> 4) & 0xf];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

bool SqliteError::fileIsBad() const {
  const int primary = code_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

SqliteDb::SqliteDb(const std::filesystem::path& file, SqliteAccess access) {
  // SQLite reads "file:..." as a URI and ":memory:" as no file at all; a path starting with a
  // slash or "./" is always just a file.
  std::string name = file.is_absolute() ? file.string() : "./" + file.string();
  int flags = SQLITE_OPEN_NOMUTEX;
  if (access == SqliteAccess::ReadWrite) {
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else if (hasWriteAheadLog(file)) {
    // The log holds the latest saves; reading it takes the shared-memory file beside it.
    flags |= SQLITE_OPEN_READONLY;
  } else {
    // Reading a WAL database needs a shared-memory file beside it, which a read-only folder cannot
    // take; with no log to read, the file alone holds everything, and an immutable open reads it
    // without making any side file.
    name = immutableUri(file);
    flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  }
  const int result = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    return;
  }
  // SQLite hands back a connection even when opening fails; it carries the message.
  SqliteError error = db_ ? lastError(db_) : SqliteError(result, sqlite3_errstr(result));
  sqlite3_close(db_);
  throw error;
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

void SqliteDb::exec(const char* sql) { check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

SqliteStatement SqliteDb::prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr));
  return SqliteStatement(stmt);
}

void SqliteDb::setBusyTimeout(int milliseconds) { check(db_, sqlite3_busy_timeout(db_, milliseconds)); }

bool SqliteDb::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

void SqliteStatement::bind(int index, std::string_view text) {
  check(sqlite3_db_handle(stmt_),
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bind(int index, std::int64_t value) {
  check(sqlite3_db_handle(stmt_), sqlite3_bind_int64(stmt_, index, value));
}

bool SqliteStatement::step() {
  const int result = sqlite3_step(stmt_);
  check(sqlite3_db_handle(stmt_), result);
  return result == SQLITE_ROW;
}

void SqliteStatement::run() {
  const int result = sqlite3_step(stmt_);
  if (result == SQLITE_DONE || result == SQLITE_ROW) {
    reset();
    return;
  }
  // Take the message before the reset, which reports the same failure again.
  const SqliteError error = lastError(sqlite3_db_handle(stmt_));
  reset();
  throw error;
}

void SqliteStatement::reset() {
  // A failed step was reported by step() or run(); reset only repeats it.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::isText(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_TEXT; }

bool SqliteStatement::isInteger(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

std::string SqliteStatement::text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string();
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

}  // namespace lh

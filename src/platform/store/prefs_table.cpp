// Opening, checking, reading and writing the table of stored settings.
#include "platform/store/prefs_table.hpp"

#include <sqlite3.h>

#include <limits>
#include <string_view>

namespace lh {
namespace {

// Short enough not to stall a frame; only a second copy of the game would hold the lock.
constexpr int kBusyTimeoutMs = 100;

constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kWipe = "DELETE FROM prefs";
constexpr std::string_view kSelectAll = "SELECT key, value FROM prefs";

SqliteError badFile(const std::string& why) { return SqliteError(SQLITE_CORRUPT, why); }

// A prefs table of other columns or without a unique key fails to compile our statements.
SqliteStatement prepareChecked(SqliteDb& db, std::string_view sql) {
  try {
    return db.prepare(sql);
  } catch (const SqliteError& e) {
    if (e.code() == SQLITE_ERROR) throw badFile(std::string("unexpected prefs table: ") + e.what());
    throw;
  }
}

void checkIntegrity(SqliteDb& db) {
  SqliteStatement check = db.prepare("PRAGMA quick_check");
  if (check.step() && check.text(0) != "ok") throw badFile("integrity check: " + check.text(0));
}

// True for a new file; throws for a database that holds something other than our table.
bool schemaIsEmpty(SqliteDb& db) {
  SqliteStatement tables =
      db.prepare("SELECT count(*), coalesce(sum(type = 'table' AND name = 'prefs'), 0) FROM sqlite_master");
  tables.step();
  if (tables.integer(0) > 0 && tables.integer(1) == 0) throw badFile("a database without a prefs table");
  return tables.integer(0) == 0;
}

PrefsValues readAll(SqliteDb& db) {
  PrefsValues values;
  SqliteStatement rows = prepareChecked(db, kSelectAll);
  while (rows.step()) {
    const std::int64_t value = rows.integer(1);
    if (!rows.isText(0) || !rows.isInteger(1) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      throw badFile("a row that is not a text key with a 32-bit integer value");
    }
    values.emplace(rows.text(0), static_cast<std::int32_t>(value));
  }
  return values;
}

}  // namespace

// Everything is read and checked before the first write, so a file that is not ours stays as it was.
PrefsTable::PrefsTable(const std::filesystem::path& file) : db_(file) {
  db_.setBusyTimeout(kBusyTimeoutMs);

  checkIntegrity(db_);
  const bool fresh = schemaIsEmpty(db_);
  if (!fresh) {
    prepareStatements();
    values_ = readAll(db_);
  }

  db_.exec("PRAGMA journal_mode = WAL");
  // A phone whose battery dies must keep what the last save returned.
  db_.exec("PRAGMA synchronous = FULL");
  if (fresh) {
    db_.exec(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
        "WITHOUT ROWID");
    prepareStatements();
  }
}

PrefsValues PrefsTable::readOnly(const std::filesystem::path& file) {
  SqliteDb db(file, SqliteAccess::ReadOnly);
  db.setBusyTimeout(kBusyTimeoutMs);
  checkIntegrity(db);
  if (schemaIsEmpty(db)) return {};
  // The same test of the table's shape as a writable file gets.
  for (const std::string_view sql : {kUpsert, kErase, kWipe}) prepareChecked(db, sql);
  return readAll(db);
}

void PrefsTable::prepareStatements() {
  upsert_ = prepareChecked(db_, kUpsert);
  erase_ = prepareChecked(db_, kErase);
  wipe_ = prepareChecked(db_, kWipe);
}
void PrefsTable::write(bool wipe, const PrefsChanges& changes) {
  db_.exec("BEGIN IMMEDIATE");
  try {
    if (wipe) wipe_.run();
    for (const auto& [key, value] : changes) {
      if (value) {
        upsert_.bind(1, key);
        upsert_.bind(2, std::int64_t{*value});
        upsert_.run();
      } else {
        erase_.bind(1, key);
        erase_.run();
      }
    }
    db_.exec("COMMIT");
  } catch (const SqliteError&) {
    // Some failures end the transaction by themselves; the rest are ended here.
    if (db_.inTransaction()) {
      try {
        db_.exec("ROLLBACK");
      } catch (const SqliteError&) {
        // The first failure is the one to report; the next BEGIN reports a stuck transaction.
      }
    }
    throw;
  }
}

}  // namespace lh

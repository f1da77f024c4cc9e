// The SQLite file behind the stored settings: one table of (key, value) rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/store/prefs_values.hpp"
#include "platform/store/sqlite_db.hpp"

namespace lh {

class PrefsTable {
 public:
  /// Opens or creates the file, reads every row, then sets the WAL journal and synchronous=FULL.
  /// Throws SqliteError. When the file is damaged or is not ours (not SQLite, other tables or
  /// columns, values that are not 32-bit integers), fileIsBad() is true and the file has not been
  /// written to.
  explicit PrefsTable(const std::filesystem::path& file);

  /// The rows found at opening; moved out, so later calls give an empty map.
  PrefsValues takeValues() { return std::move(values_); }

  /// Applies, in one transaction, a wipe of every row (when `wipe`) and then `changes`. All or
  /// nothing: on failure the file keeps its earlier rows. Throws SqliteError.
  void write(bool wipe, const PrefsChanges& changes);

 private:
  void readRows();
  void prepareStatements();

  SqliteDb db_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement wipe_;
  PrefsValues values_;
};

}  // namespace lh

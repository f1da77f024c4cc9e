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
  /// `file` is absent or a regular file that starts with SQLite's header (see inspectStoreFile):
  /// SQLite is never given anything else. Throws SqliteError. When the file is damaged or is not
  /// ours (other tables or columns, values that are not 32-bit integers), fileIsBad() is true and
  /// the file has not been written to.
  explicit PrefsTable(const std::filesystem::path& file);

  /// Checks and reads an existing file as the constructor does, writing nothing at all: not the
  /// file, its side files or its folder. Throws SqliteError as the constructor does.
  static PrefsValues readOnly(const std::filesystem::path& file);

  /// The rows found at opening; moved out, so later calls give an empty map.
  PrefsValues takeValues() { return std::move(values_); }

  /// Applies, in one transaction, a wipe of every row (when `wipe`) and then `changes`. All or
  /// nothing: on failure the file keeps its earlier rows. Throws SqliteError.
  void write(bool wipe, const PrefsChanges& changes);

 private:
  void prepareStatements();

  SqliteDb db_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement wipe_;
  PrefsValues values_;
};

}  // namespace lh

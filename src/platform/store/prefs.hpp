// Stored settings: named 32-bit integers, read and written in memory, made durable by save().
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/store/prefs_values.hpp"

namespace lh {

class PrefsTable;

/// Keys are case-sensitive text of any bytes; values are 32-bit signed integers. Main thread only.
///
/// Every read and write works on the values in memory; save() writes all changes since the last
/// save in one SQLite transaction, so a save is all or nothing and, once it has returned true,
/// survives a kill of the process or a power cut. Changes not saved are lost by a kill; the
/// destructor saves them, so an orderly quit keeps them.
///
/// A corrupt or unreadable file is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (side files too),
/// logged, and replaced by a fresh, empty one. When no file can be used at all the store runs in
/// memory only: every operation works, but each save logs an error and returns false.
class Prefs {
 public:
  /// Opens or creates `file`. Never throws for a bad or missing file; problems go to `log`.
  explicit Prefs(std::filesystem::path file, Log& log);
  /// Saves pending changes.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  /// The stored value, or 0 when the key is absent.
  std::int32_t getInt(std::string_view key) const { return getInt(key, 0); }
  /// The stored value, or `def` when the key is absent.
  std::int32_t getInt(std::string_view key, std::int32_t def) const;
  void setInt(std::string_view key, std::int32_t value);
  bool hasKey(std::string_view key) const;
  /// Makes the key absent; nothing happens when it already is.
  void deleteKey(std::string_view key);
  /// Makes every key absent.
  void deleteAll();

  /// Makes every change since the last successful save durable, in one transaction. On failure
  /// (disk full, I/O error, a lock held by another process, no file) logs an error, keeps the
  /// changes pending for the next save and returns false. Never throws.
  bool save();

  /// Every key and its value, in key order; for tests and scenario dumps.
  PrefsValues snapshot() const { return values_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void open();
  void recoverFromBadFile(const std::string& problem);

  std::filesystem::path file_;
  Log& log_;
  /// Null when running in memory only.
  std::unique_ptr<PrefsTable> table_;
  PrefsValues values_;
  PrefsChanges pending_;
  /// A deleteAll() not yet saved; it runs before pending_ in the next save.
  bool wipePending_ = false;
};

}  // namespace lh

// Stored settings: named 32-bit integers, read and written in memory, made durable by save().
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/store/prefs_values.hpp"
#include "platform/store/store_lock.hpp"

namespace lh {

class PrefsTable;

/// Keys are case-sensitive text of any bytes; values are 32-bit signed integers. Main thread only.
///
/// Every read and write works on the values in memory; save() writes all changes since the last
/// save in one SQLite transaction, so a save is all or nothing and, once it has returned true,
/// survives a kill of the process or a power cut. Changes not saved are lost by a kill; the
/// destructor saves them, so an orderly quit keeps them.
///
/// One store object at a time writes a file: it holds the file's StoreLock for its life, and a second
/// one, in this process or another, is refused with StoreInUse before it reads anything.
///
/// Opening never waits and never throws for a bad or missing file; each case logs one line:
/// - a corrupt file is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (side files too) and replaced
///   by a fresh, empty one;
/// - a file (or folder) this process may read but not write, or whose lock cannot be had at all, is
///   read, never moved, and nothing is saved;
/// - a file that cannot be opened for writing for a passing reason (a full disk) is read, and each
///   save tries again to open it, so saving resumes once there is room;
/// - a file it may not read, anything that is not a regular file (a FIFO, a folder), a folder in
///   which the file cannot be created: left as they are, and the store runs in memory only;
/// - an empty file is a fresh store.
/// Without a writable file every operation works in memory, and save() returns false.
class Prefs {
 public:
  /// Opens or creates `file`. Never throws for a bad or missing file; problems go to `log`. Throws
  /// StoreInUse when another store object holds the file's lock.
  explicit Prefs(std::filesystem::path file, Log& log);
  /// A store with no file at all, for when no data folder can be had; logs `whyNoFile` once,
  /// saying that progress will not be saved.
  Prefs(Log& log, const std::string& whyNoFile);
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
  /// (disk full, I/O error, a lock held by another process) logs an error, keeps the changes
  /// pending for the next save and returns false. Without a writable file returns false and logs
  /// nothing more. Never throws.
  bool save();
  /// Whether some write, deletion or wipe has not been saved yet.
  bool hasUnsavedChanges() const { return wipePending_ || !pending_.empty(); }

  /// Every key and its value, in key order; for tests and scenario dumps.
  PrefsValues snapshot() const { return values_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  /// Reads the file, or says why there is none to use.
  void load();
  void open();
  /// After a failed open for writing (`why`): reads the file for this run; false when that fails too.
  bool readUntilWritable(const std::string& why);
  /// Opens the file for writing again; false while it still cannot be.
  bool reopen();
  /// Logs once why the store keeps nothing.
  void reportInMemory(LogLevel level, const std::string& why);
  /// A file that is not a usable store: moved aside and replaced, or left alone when it may not
  /// be written (`notWritable` says why).
  void handleBadFile(const std::string& problem, const std::string& notWritable);

  std::filesystem::path file_;
  Log& log_;
  /// Held while the file can be written; declared before the table so that it outlives it.
  std::optional<StoreLock> lock_;
  /// Null unless the file can be written.
  std::unique_ptr<PrefsTable> table_;
  PrefsValues values_;
  PrefsChanges pending_;
  /// The file was read but could not be opened for writing; save() tries to open it again.
  bool reopenable_ = false;
  /// A deleteAll() not yet saved; it runs before pending_ in the next save.
  bool wipePending_ = false;
};

}  // namespace lh

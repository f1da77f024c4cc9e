// Stored settings: the values in memory, their pending changes, and the file they are saved to.
#include "platform/store/prefs.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <chrono>
#include <string>
#include <utility>

#include "platform/store/corrupt_file.hpp"
#include "platform/store/prefs_table.hpp"
#include "platform/store/store_file.hpp"

namespace lh {
namespace {

// Every way of running without a file ends its one log line with these words.
constexpr const char* kNotSaved = "; running in memory only, progress will not be saved";

}  // namespace

Prefs::Prefs(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { load(); }

Prefs::Prefs(Log& log, const std::string& whyNoFile) : log_(log) {
  reportInMemory(LogLevel::Warning, whyNoFile);
}

Prefs::~Prefs() {
  if (hasUnsavedChanges()) save();
}

void Prefs::load() {
  const StoreFile found = inspectStoreFile(file_);
  const std::string name = file_.string();
  // Only a store that would be written needs to be our own; the lock is taken before anything is read.
  std::string notWritable = found.notWritable;
  const bool usable = found.state == StoreFile::State::Absent || found.state == StoreFile::State::Regular;
  if (usable && notWritable.empty()) {
    lock_.emplace(file_);
    if (lock_->state() == StoreLock::State::HeldElsewhere)
      throw StoreInUse("another copy holds " + lock_->file().string());
    if (lock_->state() == StoreLock::State::Unavailable) {
      notWritable = lock_->problem();
      lock_.reset();
    }
  }
  switch (found.state) {
    case StoreFile::State::NotRegular:
      return reportInMemory(LogLevel::Warning,
                            name + " is " + found.problem + ", not a regular file; not read");
    case StoreFile::State::Unreadable:
      return reportInMemory(LogLevel::Warning,
                            "cannot read " + name + ": " + found.problem + "; left as it is");
    case StoreFile::State::Unreachable:
      return reportInMemory(LogLevel::Warning, "cannot open " + name + ": " + found.problem);
    case StoreFile::State::Absent:
      if (!notWritable.empty())
        return reportInMemory(LogLevel::Warning, "cannot create " + name + ": " + notWritable);
      break;
    case StoreFile::State::Regular:
      if (found.size == 0) log_.warning("prefs: " + name + " is empty (0 bytes); starting with defaults");
      break;
  }

  const bool writable = notWritable.empty();
  // Garbage is turned away before SQLite opens it: SQLite would also open, and on closing
  // discard, a write-ahead log beside it that a later look at the file might need.
  if (found.foreign) return handleBadFile("file is not a database", notWritable);
  try {
    if (writable) {
      open();
    } else {
      values_ = PrefsTable::readOnly(file_);
      log_.warning("prefs: " + name + " is read-only (" + notWritable +
                   "); progress is loaded but will not be saved");
    }
  } catch (const SqliteError& e) {
    if (e.fileIsBad()) return handleBadFile(e.what(), notWritable);
    if (writable && readUntilWritable(e.what())) return;
    reportInMemory(LogLevel::Error, "cannot open " + name + ": " + e.what());
  }
}

// Opening for writing takes room (the write-ahead log and its shared-memory file) that a full disk
// does not have, while reading the file needs none.
bool Prefs::readUntilWritable(const std::string& why) {
  try {
    values_ = PrefsTable::readOnly(file_);
  } catch (const SqliteError&) {
    return false;
  }
  reopenable_ = true;
  log_.warning("prefs: cannot write " + file_.string() + " (" + why +
               "); progress is loaded but cannot be saved until the file can be written");
  return true;
}

bool Prefs::reopen() {
  try {
    table_ = std::make_unique<PrefsTable>(file_);
  } catch (const SqliteError&) {
    // Still no room; the next save tries again.
    return false;
  }
  // The lock kept everyone else out since the read, so the file still holds what values_ started from.
  table_->takeValues();
  reopenable_ = false;
  log_.info("prefs: " + file_.string() + " can be written again; saving resumes");
  return true;
}

void Prefs::open() {
  table_ = std::make_unique<PrefsTable>(file_);
  values_ = table_->takeValues();
}

void Prefs::reportInMemory(LogLevel level, const std::string& why) {
  log_.write(level, "prefs: " + why + kNotSaved);
}

void Prefs::handleBadFile(const std::string& problem, const std::string& notWritable) {
  const std::string name = file_.string();
  // A file we may not write is the player's to look at; it is never moved.
  if (!notWritable.empty()) {
    return reportInMemory(LogLevel::Error,
                          "corrupt file " + name + " left as it is (" + problem + "; " + notWritable + ")");
  }
  const std::filesystem::path aside = corruptAsideName(file_, std::chrono::system_clock::now());
  try {
    moveAside(file_, aside);
  } catch (const std::filesystem::filesystem_error& e) {
    return reportInMemory(LogLevel::Error, "corrupt file " + name + " cannot be moved aside (" +
                                               e.code().message() + "; " + problem + ")");
  }
  log_.error("prefs: corrupt file " + name + " moved to " + aside.string() + "; starting with defaults (" +
             problem + ")");
  try {
    open();
  } catch (const SqliteError& e) {
    reportInMemory(LogLevel::Error, "cannot create " + name + ": " + e.what());
  }
}

std::int32_t Prefs::getInt(std::string_view key, std::int32_t def) const {
  const auto found = values_.find(key);
  return found == values_.end() ? def : found->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// values_ always equals the file plus the pending changes, so a write that changes nothing in
// values_ needs nothing saved either.
void Prefs::setInt(std::string_view key, std::int32_t value) {
  auto where = values_.find(key);
  if (where == values_.end()) {
    where = values_.emplace(std::string(key), value).first;
  } else if (where->second == value) {
    return;
  } else {
    where->second = value;
  }
  pending_.insert_or_assign(where->first, value);
}

void Prefs::deleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  pending_.insert_or_assign(found->first, std::nullopt);
  values_.erase(found);
}

void Prefs::deleteAll() {
  values_.clear();
  pending_.clear();
  wipePending_ = true;
}

bool Prefs::save() {
  // Why there is no file was logged once, when the store was opened.
  if (!table_ && !(reopenable_ && reopen())) return false;
  if (!hasUnsavedChanges()) return true;
  try {
    table_->write(wipePending_, pending_);
  } catch (const SqliteError& e) {
    log_.error(std::string("prefs: save failed: ") + e.what());
    return false;
  }
  pending_.clear();
  wipePending_ = false;
#ifdef __EMSCRIPTEN__
  // In the browser the data folder lives on IndexedDB: the page copies the save there now.
  EM_ASM({
    if (typeof Module.longhaulSaved == "function") Module.longhaulSaved();
  });
#endif
  return true;
}

}  // namespace lh

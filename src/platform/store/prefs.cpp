// Stored settings: the values in memory, their pending changes, and the file they are saved to.
#include "platform/store/prefs.hpp"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "platform/store/corrupt_file.hpp"
#include "platform/store/prefs_table.hpp"

namespace lh {
namespace {

// A file that exists but cannot be opened at all is as useless as a corrupt one.
bool unusableFile(const SqliteError& error, const std::filesystem::path& file) {
  std::error_code ec;
  return error.fileIsBad() ||
         ((error.code() & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_regular_file(file, ec));
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
  try {
    open();
  } catch (const SqliteError& e) {
    if (unusableFile(e, file_)) {
      recoverFromBadFile(e.what());
    } else {
      log_.error("prefs: cannot open " + file_.string() + ": " + e.what() + "; running in memory only");
    }
  }
}

Prefs::~Prefs() {
  if (wipePending_ || !pending_.empty()) save();
}

void Prefs::open() {
  table_ = std::make_unique<PrefsTable>(file_);
  values_ = table_->takeValues();
}

void Prefs::recoverFromBadFile(const std::string& problem) {
  const std::filesystem::path aside = corruptAsideName(file_, std::chrono::system_clock::now());
  try {
    moveAside(file_, aside);
  } catch (const std::filesystem::filesystem_error& e) {
    log_.error("prefs: corrupt file " + file_.string() + " cannot be moved aside (" + e.code().message() +
               "); running in memory only (" + problem + ")");
    return;
  }
  log_.error("prefs: corrupt file " + file_.string() + " moved to " + aside.string() +
             "; starting with defaults (" + problem + ")");
  try {
    open();
  } catch (const SqliteError& e) {
    log_.error("prefs: cannot create " + file_.string() + ": " + e.what() + "; running in memory only");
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
  if (!table_) {
    log_.error("prefs: save failed: " + file_.string() + " could not be opened; running in memory only");
    return false;
  }
  if (!wipePending_ && pending_.empty()) return true;
  try {
    table_->write(wipePending_, pending_);
  } catch (const SqliteError& e) {
    log_.error(std::string("prefs: save failed: ") + e.what());
    return false;
  }
  pending_.clear();
  wipePending_ = false;
  return true;
}

}  // namespace lh

// One running copy of the game per store: a lock that the kernel lets go of when the process ends.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lh {

/// Another process (or another store object of this one) holds the store's lock.
class StoreInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An exclusive flock() on "<store>.lock" beside the store, taken without waiting and held for the
/// object's life. The lock lives on a file of its own: a store moved aside as corrupt and made anew
/// keeps the same lock, and SQLite's own byte-range locks on the store are left alone. A killed
/// process never blocks the next one, since the kernel drops the lock with its last descriptor.
/// The lock file is left in place: removing it would let two processes lock two different files.
class StoreLock {
 public:
  enum class State {
    Held,           ///< this object owns the store
    HeldElsewhere,  ///< another open lock has it
    Unavailable,    ///< no lock could be had at all (see problem())
  };

  explicit StoreLock(const std::filesystem::path& store);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  State state() const { return state_; }
  /// Unavailable: why ("cannot lock /d/prefs.sqlite.lock: Is a directory").
  const std::string& problem() const { return problem_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace lh

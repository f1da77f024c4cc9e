// What lies at the stored settings' path, found without blocking on it, writing it or trusting it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lh {

struct StoreFile {
  enum class State {
    Absent,       ///< nothing there yet
    Regular,      ///< a regular file this process can read
    NotRegular,   ///< a FIFO, folder, socket or device: never opened
    Unreadable,   ///< there, but this process may not read it (or may not look into its folder)
    Unreachable,  ///< the path cannot be looked at for another reason (a file where a folder should be)
  };
  State state = State::Absent;
  /// NotRegular: what it is ("a FIFO"); Unreadable, Unreachable: the system's reason.
  std::string problem;
  /// Regular: its size in bytes.
  std::uintmax_t size = 0;
  /// Regular: not empty, yet it does not start with SQLite's header.
  bool foreign = false;
  /// Absent or Regular: why the file cannot be written or created ("the folder /d cannot be written:
  /// Permission denied"); empty when it can.
  std::string notWritable;
};

/// Looks at `file` the way the store will use it, as this process's user: reads at most the first
/// bytes of a regular file, opens nothing else, and never waits on a FIFO.
StoreFile inspectStoreFile(const std::filesystem::path& file);

}  // namespace lh

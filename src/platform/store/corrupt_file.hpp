// Moving a database file that cannot be used out of the way, keeping its bytes for a later look.
#pragma once

#include <chrono>
#include <filesystem>

namespace lh {

/// A free name beside `file` for its corrupt copy: "<file>.corrupt-YYYYMMDD-HHMMSS" (local time
/// of `when`), with "-2", "-3", ... added when that name or one of its side files is taken.
std::filesystem::path corruptAsideName(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point when);

/// Renames `file` to `aside`, and its SQLite side files ("-wal", "-shm") that exist to the same
/// names beside `aside`, so that a fresh file at `file` never meets an old write-ahead log.
/// Throws std::filesystem::filesystem_error when a rename fails.
void moveAside(const std::filesystem::path& file, const std::filesystem::path& aside);

}  // namespace lh

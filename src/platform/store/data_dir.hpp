// Where the game keeps its files on a desktop system.
#pragma once

#include <filesystem>

namespace lh {

/// "$XDG_DATA_HOME/longhaul" when XDG_DATA_HOME is an absolute path, else
/// "$HOME/.local/share/longhaul" (HOME unset or empty: the account's home folder). Creates nothing.
/// Throws std::runtime_error when no home folder can be found.
std::filesystem::path defaultDataDir();

/// The stored-settings file in `dataDir`, "prefs.sqlite"; creates `dataDir` (and its parents)
/// when missing. Throws std::runtime_error naming the folder when it cannot be created.
std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir);

}  // namespace lh

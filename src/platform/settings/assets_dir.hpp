// Where the shipped assets (settings, configuration document, scenarios) are found at run time.
#pragma once

#include <filesystem>
#include <vector>

namespace lh {

/// The first of `candidates` that holds a settings.json; the last one when none does (so that the
/// error about the missing file names the place tried last).
std::filesystem::path firstAssetsDir(const std::vector<std::filesystem::path>& candidates);

/// The places to look, in order: "assets" beside the program, "../share/longhaul/assets" from the
/// program (an installed copy, wherever its prefix was moved), this source tree's assets folder, and
/// the data folder the build installs to.
std::vector<std::filesystem::path> assetsDirCandidates();

}  // namespace lh

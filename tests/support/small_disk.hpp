// A real file system small enough to fill, for tests of a full disk, made without root.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace lh::test {

/// Runs `body` in a forked child in which a 1 MiB tmpfs is mounted on `folder` (an existing, empty
/// folder), inside user and mount namespaces of the child's own, so no root is needed where the
/// system lets users make namespaces, and nothing outside the child sees the mount. A failed
/// expectation inside `body` fails the calling test. Returns false, and why in `whyNot`, when this
/// machine cannot make such a file system; the caller then skips.
bool inChildWithSmallDisk(const std::filesystem::path& folder, const std::function<void()>& body,
                          std::string& whyNot);

/// Writes `filler` until its file system has no room left (ENOSPC).
void fillDisk(const std::filesystem::path& filler);

}  // namespace lh::test

// The ad configuration a simulation plays against, read once before any session starts.
#pragma once

#include <filesystem>
#include <string>

namespace lh {

/// Fetches the document at `link` as a session would (a file address is read at once, an http one
/// within the client's time limit) and reads it as the ad controller does. Throws std::runtime_error,
/// one line naming `name` (the file the user gave) and what is wrong, when it cannot be fetched, is
/// empty or is not a configuration document (not JSON, not an object, too large, nested too deep).
void checkAdConfiguration(const std::string& link, const std::string& name);

}  // namespace lh

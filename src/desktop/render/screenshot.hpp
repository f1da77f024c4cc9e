// Writing what the current framebuffer shows to a PNG file.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>

namespace lh {

/// Reads `size` pixels of the framebuffer being drawn (before the swap) and writes them as an RGB
/// PNG, top row first. Throws std::runtime_error naming the file when it cannot be written.
void writeScreenshot(const std::filesystem::path& file, glm::ivec2 size);

}  // namespace lh

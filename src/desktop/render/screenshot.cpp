// glReadPixels reads bottom-up; the PNG writer flips the rows.
#include "desktop/render/screenshot.hpp"

#include <stb_image_write.h>

#include <stdexcept>
#include <vector>

#include "desktop/render/gl.hpp"

namespace lh {

// Copies the back buffer into memory as tightly packed RGB and hands it to stb_image_write, so it
// needs a current OpenGL context.
void writeScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0)
    throw std::runtime_error("screenshot " + file.string() + ": nothing drawn yet");
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
  // OpenGL pads rows to 4 bytes by default: a width of 5 would write 16 bytes a row, not 15,
  // overrunning the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), size.x, size.y, 3, pixels.data(), size.x * 3))
    throw std::runtime_error("screenshot " + file.string() + ": cannot write the file");
}

}  // namespace lh

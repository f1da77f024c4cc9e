// The headless program's window: it execs the window program beside it with the same command line, so
// that only a run that opens a window loads SDL, SDL2_mixer, OpenGL and what they bring.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/window_run.hpp"
#include "desktop/window/display_name.hpp"

namespace lh {

std::variant<std::unique_ptr<WindowRun>, std::string> openWindowRun(const WindowRequest&, char** argv,
                                                                    std::function<void()>) {
  // Without a display the window program would only say so and run headless: this one does that.
  if (std::string none = noDisplayNamed(); !none.empty()) return none;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    throw std::runtime_error("window front end not found: this program's own path is unknown (" +
                             error.message() + ")");
  // Beside this program in the build tree and in an installed copy (both go to bin/).
  const std::filesystem::path window = program.parent_path() / LONGHAUL_WINDOW_PROGRAM;
  ::execv(window.c_str(), argv);
  const int why = errno;
  throw std::runtime_error("window front end not found: " + window.string() + ": " + std::strerror(why) +
                           " (--headless runs without it)");
}

}  // namespace lh

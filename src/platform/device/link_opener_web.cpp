// Links opened by the page in a new tab; the address goes to the page as a string argument, never as
// script text.
#include <emscripten/emscripten.h>

#include "platform/device/device.hpp"

namespace lh {
namespace {

// 1 when the browser opened a tab, 0 when it refused (a pop-up blocker). The new tab gets no handle
// back to the game's page.
EM_JS(int, openInNewTab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

bool Device::spawnOpener(const std::string& url) {
  if (openInNewTab(url.c_str()) == 0) {
    log_.error("open link failed: the browser opened no tab");
    return false;
  }
  return true;
}

}  // namespace lh

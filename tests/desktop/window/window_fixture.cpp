// The window fixture: the real program's parts, wired as main() wires them.
#include "window_fixture.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "ads/ad_controller.hpp"
#include "app/desktop_loop.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings.hpp"
#include "platform/ui/widgets.hpp"

namespace lh::test {

glm::ivec3 Picture::at(int x, int y) const {
  // Rows are packed with no padding, three bytes a pixel: in a picture 1280 wide, (2, 1) starts at
  // byte (1 * 1280 + 2) * 3 = 3846. There is no range check, so callers must keep x and y inside
  // the picture.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

double Picture::share(glm::vec2 min, glm::vec2 max, const std::function<bool(glm::ivec3)>& match) const {
  int hits = 0;
  int total = 0;
  // Clipped to the picture, with fractions cut off and the far edge left out: x from 10.7 to 13.2
  // covers columns 10, 11 and 12.
  for (int y = std::max(0, static_cast<int>(min.y)); y < std::min(height, static_cast<int>(max.y)); ++y)
    for (int x = std::max(0, static_cast<int>(min.x)); x < std::min(width, static_cast<int>(max.x)); ++x) {
      ++total;
      if (match(at(x, y))) ++hits;
    }
  // A rectangle with no pixels in the picture gives 0 instead of dividing by zero.
  return total ? static_cast<double>(hits) / total : 0.0;
}

int Picture::differences(const Picture& other, glm::vec2 min, glm::vec2 max) const {
  int count = 0;
  // Not clipped as in share(): the rectangle must lie inside both pictures.
  for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
    for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
      if (at(x, y) != other.at(x, y)) ++count;
  return count;
}

int Picture::colours(int limit) const {
  std::set<int> seen;
  // Each colour packs into one int as 0xRRGGBB, so the set compares plain numbers. The scan ends
  // as soon as `limit` colours are found.
  for (std::size_t i = 0; i + 2 < rgb.size() && static_cast<int>(seen.size()) < limit; i += 3)
    seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  return static_cast<int>(seen.size());
}

namespace {

// Mesa unloads its driver (and LLVM with it), and ALSA its plugins, at exit, before LeakSanitizer
// reports what they kept: their frames would show as unknown modules that no suppression can name.
// Pinned, they stay loaded and named.
void pinDriverModules() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // RTLD_NOLOAD makes dlopen act only on a library that is already loaded, and RTLD_NODELETE
        // then keeps it mapped until the process ends, so the returned handle is not needed.
        const char* name = info->dlpi_name;
        if (name &&
            (std::strstr(name, "_dri.so") || std::strstr(name, "libLLVM") || std::strstr(name, "libglapi") ||
             std::strstr(name, "libGLX_mesa") || std::strstr(name, "libasound")))
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // Any other value would end the walk at this module.
        return 0;
      },
      nullptr);
}

}  // namespace

// The last test keeps yellows out: (200, 170, 50) passes the others, but 200 is not above 170 +
// 40.
bool buttonOrange(glm::ivec3 c) { return c.r > 170 && c.g > 90 && c.g < 190 && c.b < 90 && c.r > c.g + 40; }

void WindowFixture::SetUp() {
  try {
    // A skip leaves SetUp here with game_ and frontEnd_ still null. Any other exception is not
    // caught and fails the test.
    window_ = std::make_unique<Window>(windowOptions_);
  } catch (const DisplayUnavailable& e) {
    GTEST_SKIP() << "no display for the window tests (" << e.what()
                 << "); install xvfb (scripts/setup-deps) to run them on a virtual one";
  }
  pinDriverModules();
  GameOptions options;
  options.dataDir = dir_ / "data";
  options.logToStderr = false;
  options.headless = false;
  // The game owns the presenter; the fixture keeps only a plain pointer to it. The callback has to
  // run while Game is constructed, because the front end below dereferences presenter_.
  options.makePresenter = [this](Engine& engine) {
    auto presenter = std::make_unique<OverlayAdPresenter>(engine.mainThread(), engine.time());
    presenter_ = presenter.get();
    return std::unique_ptr<AdPresenter>(std::move(presenter));
  };
  game_ = std::make_unique<Game>(options);
  DesktopOptions look;
  look.quality = quality_;
  look.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  frontEnd_ = std::make_unique<DesktopFrontEnd>(*window_, desktopParts(*game_, *presenter_), look);
  // The sound device is open now, with whatever plugins it loaded.
  pinDriverModules();
  // The last point at which a test can change the game before its first scene starts.
  if (beforeStart_) beforeStart_(*game_);
  game_->start();
}

// Also runs after a skipped SetUp, hence the null check. The front end goes first because it was
// built on the window and the game's parts.
void WindowFixture::TearDown() {
  if (game_) game_->quit();
  frontEnd_.reset();
  game_.reset();
  window_.reset();
}

void WindowFixture::frames(int n) {
  for (int i = 0; i < n; ++i) {
    frontEnd_->pollEvents();
    // A fixed step, whatever the real time taken: 60 frames are one second for the game.
    // Presenting comes after it, so the picture shows the state just stepped.
    engine().step(1.0 / 60);
    frontEnd_->present();
  }
}

void WindowFixture::steps(int n) {
  for (int i = 0; i < n; ++i) engine().step(1.0 / 60);
}

void WindowFixture::stepUntilScene(const std::string& name) {
  // Running out of steps is silent, so callers assert the scene's name afterwards.
  for (int i = 0; i < 900 && engine().scenes().activeScene().name != name; ++i) steps(1);
}

void WindowFixture::stepUntilConfigured() {
  // The controller may not exist yet, so tryGet() is checked before it is used.
  for (int i = 0; i < 900 && !(AdController::Instance(engine()).tryGet() &&
                               AdController::Instance(engine())->GetAdInfo());
       ++i)
    steps(1);
}

void WindowFixture::press(const std::string& path) {
  GameObject* object = engine().find(path);
  ASSERT_NE(object, nullptr) << path;
  Button* button = object->getComponent<Button>();
  ASSERT_NE(button, nullptr) << path;
  ASSERT_TRUE(object->activeInHierarchy()) << path;
  // Queued input runs later, so the lambda holds a Ref and looks the button up again in case it
  // has gone by then. This calls click() directly, with no hit test; clickAt() goes through the
  // window's events.
  engine().queueInput([target = Ref<Button>(*button)] {
    if (Button* b = target.tryGet()) b->click();
  });
  frames(1);
}

void WindowFixture::clickAt(glm::vec2 window) {
  // Press and release each get their own frame, and one more follows, so a click takes three
  // frames.
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(window.x);
    e.button.y = static_cast<Sint32>(window.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    frames(1);
  }
  frames(1);
}

void WindowFixture::tapAt(glm::vec2 window) {
  const glm::ivec2 size = window_->size();
  for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;  // a touch screen of its own, not the mouse's
    e.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window: x = 640 in a window 1280 wide becomes
    // 0.5.
    e.tfinger.x = window.x / static_cast<float>(size.x);
    e.tfinger.y = window.y / static_cast<float>(size.y);
    e.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    frames(1);
  }
  frames(1);
}

Picture WindowFixture::shot(const std::string& name) {
  const auto file = dir_ / ("shot" + std::to_string(shots_++) + ".png");
  frontEnd_->screenshot(file);
  const char* keep = std::getenv("LONGHAUL_SHOTS");
  if (keep && *keep && !name.empty() && std::filesystem::is_directory(keep))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  Picture picture;
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds; `channels` receives the file's own count.
  unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (!pixels) {
    ADD_FAILURE() << "cannot read " << file;
    return picture;
  }
  picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}

std::pair<glm::vec2, glm::vec2> WindowFixture::rectOf(const std::string& path) {
  const GameObject* object = engine().find(path);
  EXPECT_NE(object, nullptr) << path;
  // Laid out afresh on each call, so the result follows the current window size and canvas state.
  const CanvasLayout layout = CanvasLayout::of(engine(), glm::vec2(window_->size()));
  for (const CanvasItem& item : layout.items()) {
    if (item.object != object) continue;
    const glm::vec2 a = layout.toWindow(item.min);
    const glm::vec2 b = layout.toWindow(item.max);
    // Sorts the corners, so the first is the top left even if toWindow() flips an axis.
    return {glm::min(a, b), glm::max(a, b)};
  }
  ADD_FAILURE() << path << " is not on the canvas";
  return {};
}

}  // namespace lh::test

// The SDL window and its OpenGL context; SDL's own events turned into WindowEvents.
#include "desktop/window/window.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#endif

#include <algorithm>
#include <cctype>
#include <glm/common.hpp>
#include <limits>
#include <map>

#include "desktop/window/display_loss.hpp"
#include "desktop/window/display_name.hpp"

namespace lh {
namespace {

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the game's input uses 0 left, 1 right, 2 middle.
std::int64_t mouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Further buttons keep SDL's number, which starts at 4 and so cannot collide with 0 to 2.
      return button;
  }
}

// "a" -> "A", "start" -> "Start": the labels the key shortcuts and the pad mapping use.
std::string padButtonName(SDL_GameControllerButton button) {
  const char* raw = SDL_GameControllerGetStringForButton(button);
  // SDL returns null for a button it does not know, which becomes an empty name. The cast below
  // matters because `toupper` is undefined for negative characters.
  std::string name = raw ? raw : "";
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

const char* padAxisName(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return "LeftX";
    case SDL_CONTROLLER_AXIS_LEFTY:
      return "LeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return "RightX";
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return "RightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return "TriggerLeft";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return "TriggerRight";
    default:
      return "";
  }
}

WindowEvent event(WindowEvent::Type type) {
  WindowEvent e;
  e.type = type;
  return e;
}

WindowEvent pointerEvent(WindowEvent::Type type, WindowEvent::Source source, glm::vec2 position,
                         std::int64_t pointer) {
  WindowEvent e = event(type);
  e.source = source;
  e.position = position;
  e.pointer = pointer;
  return e;
}

WindowEvent namedEvent(WindowEvent::Type type, std::string name, std::int32_t pad = 0) {
  WindowEvent e = event(type);
  e.name = std::move(name);
  e.pad = pad;
  return e;
}

}  // namespace

// Owns the SDL session, the window, the context and the open pads. The destructor copes with null
// members, so it also cleans up after a constructor that threw halfway.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Keyed by instance id, which stays the same while a pad is connected, unlike the device index.
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // In framebuffer pixels; the largest int means no limit until `limitDrawableSize` sets one.
  glm::ivec2 largestDrawable{std::numeric_limits<int>::max()};

  ~Impl() {
    // First, so that a connection breaking during the teardown no longer calls an `end` whose
    // captures may be gone. Then the order is pads, context, window, SDL itself, each before what
    // it depends on.
    onDisplayConnectionLost({});
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void translate(const SDL_Event& e, std::vector<WindowEvent>& out);
  glm::ivec2 drawable() const;
  glm::ivec2 largestWindow() const;
  /// Shrinks the window back within the largest size.
  void keepWithinLimit();
  void padAdded(int deviceIndex, std::vector<WindowEvent>& out);
  void padRemoved(SDL_JoystickID id, std::vector<WindowEvent>& out);
};

Window::Window(const WindowOptions& options) {
  // Asked before SDL is touched, so a machine without a display fails with a plain reason and
  // nothing to undo.
  if (const std::string none = noDisplayNamed(); !none.empty()) throw DisplayUnavailable(none);
  // The game handles fingers itself: a mouse must not also make finger events.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    // Copied before `SDL_Quit`, which may discard the message. No `Impl` exists yet, so SDL has to
    // be shut down by hand here.
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable("SDL could not start video: " + why);
  }
  // From here on a throw destroys `impl_`, whose destructor closes whatever was opened so far.
  impl_ = std::make_unique<Impl>();
#ifdef __EMSCRIPTEN__
  // OpenGL ES 3.0: WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  // Context attributes have to be set before the window is created, because they also decide the
  // pixel format it gets.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high density allowed, the framebuffer may have more pixels than the window has units; the
  // size functions below keep the two apart.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  // The message is built before the stack unwinds, so `SDL_Quit` in the destructor cannot wipe
  // SDL's error text first.
  if (!impl_->window) throw DisplayUnavailable(std::string("no window: ") + SDL_GetError());
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) throw DisplayUnavailable(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // Needs the context to be current. `vsync_` records whether the driver accepted the request,
  // since it may refuse.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
}

Window::~Window() = default;

// `deviceIndex` is only a position in the current device list; the events that follow name the pad
// by its instance id, so that is what gets stored and reported.
void Window::Impl::padAdded(int deviceIndex, std::vector<WindowEvent>& out) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL may announce a pad that is already open. Opening it again only raised its reference count,
  // so this close drops the extra reference and the stored pointer stays valid.
  if (pads.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  out.push_back(namedEvent(WindowEvent::Type::PadAdded, name ? name : "game controller", id));
}

void Window::Impl::padRemoved(SDL_JoystickID id, std::vector<WindowEvent>& out) {
  auto found = pads.find(id);
  // An id that was never opened gives no event, so each PadRemoved follows a PadAdded for the same
  // pad.
  if (found == pads.end()) return;
  SDL_GameControllerClose(found->second);
  pads.erase(found);
  out.push_back(namedEvent(WindowEvent::Type::PadRemoved, "", id));
}

// Appends the matching events to `out`, or none for what the game does not use. Pads are opened
// and closed and the size limit is enforced here as well, so events have to be polled for these to
// happen.
void Window::Impl::translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
  using T = WindowEvent::Type;
  using S = WindowEvent::Source;
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(event(T::Quit));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // Closing the last window also makes SDL send SDL_QUIT, so one click on the close box can
        // yield two Quit events.
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back(event(T::Quit));
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // Before the size is read, so that the event reports the window after any shrink was
          // requested. The event carries the new size in its `position`.
          keepWithinLimit();
          int w = 0;
          int h = 0;
          SDL_GetWindowSize(window, &w, &h);
          out.push_back(
              pointerEvent(T::Resized, S::Mouse, {static_cast<float>(w), static_cast<float>(h)}, 0));
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
          out.push_back(event(T::Minimised));
          break;
        case SDL_WINDOWEVENT_RESTORED:
          out.push_back(event(T::Restored));
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back(event(T::FocusGained));
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.push_back(event(T::FocusLost));
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches. They are marked TouchMouse so that the
      // receiver can tell them from a real mouse and not count a finger twice. For these events
      // `pointer` is the button number.
      out.push_back(pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                                 e.button.which == SDL_TOUCH_MOUSEID ? S::TouchMouse : S::Mouse,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                 mouseButton(e.button.button)));
      break;
    case SDL_MOUSEMOTION:
      // A motion belongs to no button, so its `pointer` is 0, the same number as the left button.
      out.push_back(pointerEvent(T::PointerMove,
                                 e.motion.which == SDL_TOUCH_MOUSEID ? S::TouchMouse : S::Mouse,
                                 {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Fingers the mouse made are the mouse's own events again.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window, &w, &h);
      const T type = e.type == SDL_FINGERDOWN ? T::PointerDown
                     : e.type == SDL_FINGERUP ? T::PointerUp
                                              : T::PointerMove;
      // SDL gives finger positions as fractions of the window, so they are scaled to the units of
      // mouse events: 0.5 in a window 1280 wide becomes 640.
      out.push_back(pointerEvent(type, S::Finger,
                                 {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)},
                                 static_cast<std::int64_t>(e.tfinger.fingerId)));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.push_back(
          namedEvent(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, SDL_GetKeyName(e.key.keysym.sym)));
      // Holding a key down sends more KeyDown events; this flag tells them from the first press.
      out.back().repeat = e.key.repeat != 0;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      out.push_back(namedEvent(e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp,
                               padButtonName(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
                               e.cbutton.which));
      break;
    case SDL_CONTROLLERAXISMOTION:
      out.push_back(namedEvent(T::PadAxis, padAxisName(e.caxis.axis), e.caxis.which));
      // The raw range is lopsided, -32768 to 32767, so full deflection one way gives slightly less
      // than -1 before the clamp.
      out.back().value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, whereas in the removal event below it is an instance id.
      padAdded(e.cdevice.which, out);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(e.cdevice.which, out);
      break;
    default:
      break;
  }
}

// Empties SDL's queue and keeps its order. One SDL event may add nothing to the result.
std::vector<WindowEvent> Window::pollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->translate(e, events);
  return events;
}

void Window::swap() {
  SDL_GL_SwapWindow(impl_->window);
#ifdef __EMSCRIPTEN__
  if (waitForDrawing_) {
    // A read of the default framebuffer returns only once everything before it is drawn.
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
#endif
}

glm::ivec2 Window::size() const {
  glm::ivec2 s{0};
  SDL_GetWindowSize(impl_->window, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::Impl::drawable() const {
  glm::ivec2 s{0};
  SDL_GL_GetDrawableSize(window, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::Impl::largestWindow() const {
  // Window pixels per framebuffer pixel: 1 but on a high-density display.
  glm::ivec2 size{0};
  SDL_GetWindowSize(window, &size.x, &size.y);
  const glm::ivec2 pixels = drawable();
  glm::ivec2 largest = largestDrawable;
  // Turns the framebuffer limit into window units on axes with a higher density. For a limit of
  // 4096, a window 1000 wide with 2000 framebuffer pixels may be 4096 * 1000 / 2000 = 2048 wide.
  // The product is taken in `long long` because the unlimited default would overflow an int.
  for (int axis = 0; axis < 2; ++axis)
    if (pixels[axis] > size[axis] && size[axis] > 0)
      largest[axis] = static_cast<int>(static_cast<long long>(largest[axis]) * size[axis] / pixels[axis]);
  return glm::max(largest, glm::ivec2(1));
}

void Window::Impl::keepWithinLimit() {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window, &size.x, &size.y);
  const glm::ivec2 largest = largestWindow();
  const glm::ivec2 pixels = drawable();
  if (size.x <= largest.x && size.y <= largest.y && pixels.x <= largestDrawable.x &&
      pixels.y <= largestDrawable.y)
    return;
  // Taken axis by axis, so only the side that is too long shrinks. The resize brings another size
  // event and with it another call, which returns early once the window fits.
  const glm::ivec2 kept = glm::min(size, largest);
  SDL_SetWindowSize(window, kept.x, kept.y);
}

// Clamped as well, because the window system may apply the shrink late or not at all; callers
// never see more than the limit.
glm::ivec2 Window::drawableSize() const { return glm::min(impl_->drawable(), impl_->largestDrawable); }

void Window::limitDrawableSize(glm::ivec2 largest) {
  // Stored first, since `largestWindow` and `keepWithinLimit` both read it. The maximum size then
  // restrains later resizing, and the last call deals with a window that is already too large.
  impl_->largestDrawable = glm::max(largest, glm::ivec2(1));
  const glm::ivec2 window = impl_->largestWindow();
  SDL_SetWindowMaximumSize(impl_->window, window.x, window.y);
  impl_->keepWithinLimit();
}

double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  // SDL reports a rate of 0 when it does not know it; that and any failed query fall back to 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60.0;
}

// On any other video driver `end` is dropped and never called. The handler is shared by the whole
// process, and `Impl`'s destructor removes it again.
void Window::onDisplayLost(std::function<void()> end) {
  // Only an X11 display has a connection that Xlib would end the process over.
  if (std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11")
    onDisplayConnectionLost(std::move(end));
}

}  // namespace lh

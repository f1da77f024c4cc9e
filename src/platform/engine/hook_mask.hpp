// The dispatched hooks a behaviour class overrides, found once per class when a component is added,
// so that a phase calls only the behaviours whose class has its hook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace lh {

class Behaviour;
struct GuiEvent;

/// The hooks the runtime dispatches by list or by mask. The first kFrameHooks run in every frame.
enum class Hook : std::uint8_t { FixedUpdate, Update, LateUpdate, Gui, AppPause, AppFocus, AppQuit };
inline constexpr std::size_t kFrameHooks = 4;

using HookMask = std::uint8_t;
constexpr HookMask hookBit(Hook hook) { return static_cast<HookMask>(1u << static_cast<unsigned>(hook)); }

/// The hooks that `T` or a class between it and Behaviour overrides. `&T::update` has the type
/// `void (Behaviour::*)()` only when the member it names is Behaviour's own. Comparing the member
/// pointers' values would not tell: a pointer to a virtual member holds its vtable slot, which an
/// override shares with the base. A hook that cannot be named from here (a private override, an
/// overload) counts as overridden: that costs a call, never a missed hook.
template <class T>
constexpr HookMask hookMaskOf() {
  using B = Behaviour;
  HookMask mask = 0;
  const auto mark = [&mask](bool overridden, Hook hook) {
    if (overridden) mask = static_cast<HookMask>(mask | hookBit(hook));
  };
  if constexpr (requires { &T::fixedUpdate; })
    mark(!std::is_same_v<decltype(&T::fixedUpdate), void (B::*)()>, Hook::FixedUpdate);
  else
    mark(true, Hook::FixedUpdate);
  if constexpr (requires { &T::update; })
    mark(!std::is_same_v<decltype(&T::update), void (B::*)()>, Hook::Update);
  else
    mark(true, Hook::Update);
  if constexpr (requires { &T::lateUpdate; })
    mark(!std::is_same_v<decltype(&T::lateUpdate), void (B::*)()>, Hook::LateUpdate);
  else
    mark(true, Hook::LateUpdate);
  if constexpr (requires { &T::onGUI; })
    mark(!std::is_same_v<decltype(&T::onGUI), void (B::*)(const GuiEvent&)>, Hook::Gui);
  else
    mark(true, Hook::Gui);
  if constexpr (requires { &T::onApplicationPause; })
    mark(!std::is_same_v<decltype(&T::onApplicationPause), void (B::*)(bool)>, Hook::AppPause);
  else
    mark(true, Hook::AppPause);
  if constexpr (requires { &T::onApplicationFocus; })
    mark(!std::is_same_v<decltype(&T::onApplicationFocus), void (B::*)(bool)>, Hook::AppFocus);
  else
    mark(true, Hook::AppFocus);
  if constexpr (requires { &T::onApplicationQuit; })
    mark(!std::is_same_v<decltype(&T::onApplicationQuit), void (B::*)()>, Hook::AppQuit);
  else
    mark(true, Hook::AppQuit);
  return mask;
}

}  // namespace lh

// The long-lived ad controller's object: the controller, its no-ads dialog and its success sound.
#pragma once

namespace lh {

class AdController;
class Engine;
struct Settings;

/// Creates the object "AdController" with the dialog and the sound as its children, so they live as
/// long as the controller does (and a second copy takes its own with it).
AdController& buildAdController(Engine& e, const Settings& settings);

}  // namespace lh

// The objects that every scene builds first: the ad controller, Perman, checkStart and PrefsCount.
#pragma once

namespace lh {

class Engine;

/// Whether the scene holds a checkStart. Each one deletes "counterAd" when it is created, so only
/// the scene the app starts in may hold one: the drive's count of time offers carries on from one
/// drive to the next (a replay reloads the drive).
enum class LaunchCheck { Build, Skip };

/// Builds, in this order and before anything else of the scene: "AdController" (the controller with
/// its no-ads dialog and success sound, configured from the engine's Settings), "Perman",
/// "checkStart" (only with LaunchCheck::Build) and "PrefsCount". Built first, the controller takes
/// AdController::Instance before any other script of the scene wakes. When the persistent ones
/// already live from an earlier load, the new controller and Perman remove themselves (with what
/// hangs under them) in the frame that built them and the first ones carry on; each checkStart is one
/// more persistent object; PrefsCount belongs to the scene and is built afresh with every load.
void buildLifetimeObjects(Engine& e, LaunchCheck launchCheck);

}  // namespace lh

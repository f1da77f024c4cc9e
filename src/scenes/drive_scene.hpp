// The drive scenes: "Game" (build index 1) and the second drive (build index 2).
#pragma once

namespace lh {

class Engine;

/// The first drive: a country road with curves and a hill, a fuel zone on the way.
void buildGameScene(Engine& e);
/// The second drive, reached by the first one's next button: another road from another start.
void buildSecondDriveScene(Engine& e);

}  // namespace lh

#include "arcade/menus/core/SceneOpening.h"

#include <cmath>

namespace Arcade {

ArcadeScenes::Opener ArcadeScenes::open;

std::string ArcadeScenes::ProgressText(float progress) {
    return std::to_string(static_cast<int>(std::nearbyint(progress * 100.0))) + "%";
}

} // namespace Arcade

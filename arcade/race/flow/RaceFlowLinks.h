#pragma once
// What the race steps and the end of the race use of parts that live beside the race flow: the
// world's optimisation grid and minimap, the tutorial, the track preview, and the result pages'
// finishing lists and podiums. The scene reader or the composition root fills them in; unset, the
// scene has no such part.
#include <functional>
#include <vector>

namespace Engine {
class Transform;
}

namespace Arcade {

struct RaceFlowLinks {
    // Step operations of the world's parts: true once ready.
    std::function<bool()> initOptimizationGrid;
    std::function<bool()> initMiniMap;
    // Runs the tutorial of that ID; false when the scene has none.
    std::function<bool(int id)> initTutorial;
    // Runs the preview's event list; false when the scene has no active preview.
    std::function<bool(int step)> previewTrack;
    // The player's index in the mode's finishing list; -1 when the list does not hold it.
    std::function<int(int gameMode, int playerID)> finishingPlace;
    struct Podium {
        int id = 0;
        Engine::Transform* playerOne = nullptr;
    };
    // Every podium of the scene, inactive ones included, in scene order.
    std::function<std::vector<Podium>()> podiums;

    static RaceFlowLinks& Current();
    static void Reset();
};

} // namespace Arcade

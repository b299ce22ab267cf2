#include "arcade/RaceFlowWiring.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/results/ArcadeResult.h"
#include "arcade/menus/results/ChampionshipResult.h"
#include "arcade/menus/results/RaceEndPages.h"
#include "arcade/menus/results/RewardFeedback.h"
#include "arcade/menus/select/PreviewTrack.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/hud/Minimap.h"
#include "arcade/race/hud/Tutorial.h"
#include "arcade/race/world/OptiGrid.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Arcade {

void WireRaceFlow() {
    RaceFlowLinks& links = RaceFlowLinks::Current();
    // A scene without a grid or minimap has nothing to wait for.
    links.initOptimizationGrid = [] { return !KQOptiGrid::instance || KQOptiGrid::instance->bInitOptimizationGrid(); };
    links.initMiniMap = [] { return !MinimapManager::instance || MinimapManager::instance->bInitMiniMap(); };
    // Only a tutorial the scene has on: a switched-off one is neither run nor recorded as done.
    links.initTutorial = [](int id) {
        for (TutoManager* tuto : Engine::Object::FindAllInScene<TutoManager>(false))
            if (tuto->ID == id) {
                tuto->InitTuto();
                return true;
            }
        return false;
    };
    links.previewTrack = [](int step) {
        for (PreviewTrackSystem* preview : Engine::Object::FindAllInScene<PreviewTrackSystem>(false))
            if (preview->isPreviewTrackEnabled) {
                preview->StartEventList(step);
                return true;
            }
        return false;
    };
    // The result pages place a car still driving last, so a player who has not finished never takes
    // a podium from one who has.
    links.finishingPlace = [](int gameMode, int playerID) {
        const ResultPageBase* page = nullptr;
        if (gameMode == 0) page = ArcadeResult::instance.Get();
        if (gameMode == 2) page = ChampionshipResult::instance.Get();
        return page ? page->FinishingPlace(playerID) : -1;
    };
    links.podiums = [] {
        std::vector<RaceFlowLinks::Podium> found;
        for (GrpPodiumTag* tag : Engine::Object::FindAllInScene<GrpPodiumTag>(true)) {
            Engine::SceneObject* one = tag->playerOne.Get();
            found.push_back({tag->id, one ? &one->GetTransform() : nullptr});
        }
        return found;
    };
    Congratulation::raceDeclaredOver = [] { return CheckEndOfTheRace::instance && CheckEndOfTheRace::instance->bEndRaceOnce; };
    RewardFeedback::minimapObject = []() -> Engine::SceneObject* {
        return MinimapManager::instance ? &MinimapManager::instance->GetSceneObject() : nullptr;
    };
}

} // namespace Arcade

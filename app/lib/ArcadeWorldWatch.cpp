/*
 * Reports on an arcade track's world as lines of text handed to say_. Start sets the parts going,
 * steps the loop while the grid, minimap and lamps get ready, and stores what is on at that moment
 * as a baseline. Frame compares the current state with the baseline, reports the differences and
 * moves the baseline on, so it belongs after Start. The grid and minimap are reached through their
 * own instances, the rest by searching the world, and a part the track lacks is skipped.
 */
#include "app/lib/ArcadeWorldWatch.h"

#include "arcade/race/hud/Minimap.h"
#include "arcade/race/hud/Tutorial.h"
#include "arcade/race/world/LightOpti.h"
#include "arcade/race/world/OptiGrid.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/render/Light.h"

namespace Vantor {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Tests done before each step, so a condition that already holds costs no frame. The cap is 600
// frames, 10 seconds of game time at 1/60; after it the caller carries on with whatever state was
// reached.
template <typename Done>
void StepUntil(Engine::MainLoop& loop, Done done) {
    for (int frames = 0; !done() && frames < 600; ++frames) loop.Step(kFrame);
}
} // namespace

void ArcadeWorldWatch::Start(Engine::MainLoop& loop) {
    Engine::World& world = loop.GetWorld();
    world_ = &world;
    for (Arcade::TutoManager* tuto : world.FindAllInScene<Arcade::TutoManager>()) {
        int atStart = 0;
        // A step counts only with both bAutoInit and a non-empty initStep: of three steps, two
        // with bAutoInit and one of those with an empty initStep, the line reads "1 of 3".
        for (const auto& step : tuto->tutoList) atStart += step.bAutoInit && !step.initStep.empty() ? 1 : 0;
        tuto->InitTuto();
        const std::string key = Arcade::TutoManager::PreferenceKey(tuto->ID);
        say_("Tutorial " + std::to_string(tuto->ID) + ": " + std::to_string(atStart) + " of " + std::to_string(tuto->tutoList.size()) +
             " steps at the start, " + key + " = " + Engine::Preferences::GetString(key, "(not recorded)"));
        if (auto* hint = tuto->GetComponent<Arcade::TutoAssistant>(); hint && hint->brakeSubscription != 0)
            say_("Tutorial " + std::to_string(tuto->ID) + ": the brake hint listens to button " + std::to_string(hint->KQInputKeyBrake));
    }
    if (Arcade::KQOptiGrid* grid = Arcade::KQOptiGrid::instance.Get()) {
        StepUntil(loop, [grid] { return grid->bInitOptimizationGrid(); });
        int groups = 0;
        for (const auto& cell : grid->steamList) groups += static_cast<int>(cell.objList.size());
        say_("World grid: " + std::to_string(grid->CellCount()) + " cells, " + std::to_string(groups) + " scenery groups, " +
             std::to_string(grid->targetsList.size()) + " target(s), " + std::to_string(grid->activeZoneList.size()) + " cells on");
        scenery_ = SceneryOn();
        say_("Scenery on: " + scenery_);
    }
    if (Arcade::MinimapManager* minimap = Arcade::MinimapManager::instance.Get()) {
        StepUntil(loop, [minimap] { return minimap->bInitMiniMap(); });
        loop.Step(kFrame);
        say_("Minimap: " + std::to_string(minimap->vehicleList.size()) + " cars, " + std::to_string(minimap->ActiveSpots()) + " markers shown");
    }
    if (auto* lamps = world.FindInScene<Arcade::KQLightOptiInit>()) {
        lamps->WaitForPlayer();
        // Zero ends the wait too; only a negative count keeps the loop stepping.
        StepUntil(loop, [lamps] { return lamps->lampsStarted >= 0; });
        loop.Step(kFrame); // the lamps' first look at the cars
        say_("Lamps: " + std::to_string(lamps->lampsStarted) + " by the track");
    }
    // Without these first entries, the map lookup in Frame would create them as false and announce
    // a lamp that was already lit as a change.
    for (auto* lamp : world.FindAllInScene<Arcade::KQLightOpti>()) lamps_[lamp->GetSceneObject().Name()] = lamp->isLightEnable;
    for (auto* tag : world.FindAllInScene<Arcade::KQStreamDistanceTag>()) floods_[tag->GetSceneObject().Name()] = tag->isAlreadyEnable;
}

// Joins the names in cell order, skipping empty references. An empty result means there is no
// grid, while "none" means a grid with nothing on.
std::string ArcadeWorldWatch::SceneryOn() const {
    std::string on;
    const Arcade::KQOptiGrid* grid = Arcade::KQOptiGrid::instance.Get();
    if (!grid) return on;
    for (const auto& cell : grid->steamList) {
        if (!cell.isEnable) continue;
        for (const auto& group : cell.objList)
            if (group) on += (on.empty() ? "" : ", ") + group->Name();
    }
    return on.empty() ? "none" : on;
}

void ArcadeWorldWatch::Frame() {
    const Arcade::KQOptiGrid* grid = Arcade::KQOptiGrid::instance.Get();
    // While a zone update is still running the text is not compared, so a half-switched set of
    // cells is not reported.
    if (grid && grid->isUpdateZoneProcessDone) {
        const std::string now = SceneryOn();
        if (now != scenery_) say_("Scenery on: " + now);
        scenery_ = now;
    }
    if (!world_) return;
    Engine::World& world = *world_;
    for (auto* lamp : world.FindAllInScene<Arcade::KQLightOpti>()) {
        bool& was = lamps_[lamp->GetSceneObject().Name()];
        if (was != lamp->isLightEnable) say_(lamp->GetSceneObject().Name() + (lamp->isLightEnable ? " lights up" : " goes dark"));
        was = lamp->isLightEnable;
    }
    for (auto* tag : world.FindAllInScene<Arcade::KQStreamDistanceTag>()) {
        bool& was = floods_[tag->GetSceneObject().Name()];
        if (was != tag->isAlreadyEnable) say_(tag->GetSceneObject().Name() + (tag->isAlreadyEnable ? " come on" : " go off"));
        was = tag->isAlreadyEnable;
    }
}

void ArcadeWorldWatch::Finish() {
    if (const Arcade::MinimapManager* minimap = Arcade::MinimapManager::instance.Get())
        say_("Minimap: " + std::to_string(minimap->ActiveSpots()) + " markers at the finish");
    if (const Arcade::KQOptiGrid* grid = Arcade::KQOptiGrid::instance.Get())
        say_("World grid: " + std::to_string(grid->zonePasses) + " passes, " + std::to_string(grid->switchesDone) + " switches");
}

} // namespace Vantor

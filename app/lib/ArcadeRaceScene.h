#pragma once
// An arcade race scene as the whole `vantor arcade` road and its benchmark build it: the arcade
// test car's template, the race ground and a test track with its race sequences, built into one
// scene; the race links that fit each spawned car with its race parts; and the scripted hands of
// the human players with the race's computer modules, kept up frame by frame.
#include <string>
#include <vector>

#include "app/lib/ArcadeScriptedDriver.h"

namespace Engine {
class Scene;
class World;
} // namespace Engine

namespace Vantor {

// False (with the reason) when a description does not build.
bool BuildArcadeRaceScene(const std::string& contentRoot, const std::string& track, Engine::Scene& scene, std::string& error);

// The race links: each spawned car fitted with its race parts on the grid.
void WireArcadeRace(Engine::World& world);

class ArcadeRaceHands {
public:
    // Before each frame: the modules the computer drivers need once the path and the cars stand,
    // and the players' cars driven toward their path targets while they may drive.
    void BeforeFrame(Engine::World& world);
    // The cars finished, in finishing order (from the lap counter).
    std::vector<int> finishOrder;

private:
    bool dangerMap_ = false;
    bool overtaking_ = false;
    bool subscribed_ = false;
    bool released_ = false;
    std::vector<ArcadeScriptedDriver> hands_ = std::vector<ArcadeScriptedDriver>(2);
};

} // namespace Vantor

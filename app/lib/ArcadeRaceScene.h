#pragma once
// An arcade race scene as the whole `vantor arcade` road and its benchmark build it: the arcade
// test car's template, the race ground and a test track with its race sequences, built into one
// scene; the race links that fit each spawned car with its race parts; and the scripted hands of
// the human players with the race's computer modules, kept up frame by frame.
#include <memory>
#include <string>
#include <vector>

#include "app/lib/ArcadeScriptedDriver.h"
#include "engine/core/Ref.h"

namespace Engine {
class InputSource;
class Scene;
class World;
} // namespace Engine

namespace Arcade {
class AudioCarEngine;
class CarAI;
class CarState;
class CurrentText;
class GrpPodiumTag;
} // namespace Arcade

namespace Vantor {

// False (with the reason) when a description does not build.
bool BuildArcadeRaceScene(const std::string& contentRoot, const std::string& track, Engine::Scene& scene, std::string& error);

// The race links: each spawned car fitted with its race parts on the grid.
void WireArcadeRace(Engine::World& world);

// The framework's links cleared for a run and again when it ends, whichever way: the links point
// into the run's scenes, so none may outlive it.
struct ScopedArcadeLinks {
    ScopedArcadeLinks();
    ~ScopedArcadeLinks();
    ScopedArcadeLinks(const ScopedArcadeLinks&) = delete;
    ScopedArcadeLinks& operator=(const ScopedArcadeLinks&) = delete;
};

class ArcadeRaceHands {
public:
    ArcadeRaceHands();
    ~ArcadeRaceHands();
    ArcadeRaceHands(const ArcadeRaceHands&) = delete;
    ArcadeRaceHands& operator=(const ArcadeRaceHands&) = delete;
    // Before each frame: the modules the computer drivers need once the path and the cars stand,
    // and the players' cars driven toward their path targets while they may drive. Told as
    // "[Arcade] ..." lines: the start lights as they change, the pause, the first computer car that
    // brakes hard behind another, the finished cars driven on or parked, their engines fading, and
    // the car on the podium.
    void BeforeFrame(Engine::World& world);
    // The same lines alone, for frames the hands do not drive (the result page opening).
    void Watch();
    // Player one presses the pause button this long after the release and again a second later.
    float pauseAfterSeconds = 8.0f;
    bool scriptedPause = true;
    // The cars finished, in finishing order (from the lap counter).
    std::vector<int> finishOrder;

private:
    void PressPause();
    std::unique_ptr<Engine::InputSource> input_;
    int releasedFrames_ = 0;
    int pauseStage_ = 0; // 0 racing, 1 pause pressed, 2 paused, 3 resume pressed, 4 done
    int pauseFrame_ = 0;
    std::string lights_;
    bool lampsFound_ = false;
    std::vector<Engine::Ref<Engine::SceneObject>> lamps_;
    std::vector<Engine::Ref<Arcade::CurrentText>> previewTexts_;
    bool podiumsFound_ = false;
    std::vector<Engine::Ref<Arcade::GrpPodiumTag>> podiums_;
    bool lightsDone_ = false;
    bool brakeSeen_ = false;
    bool podiumSeen_ = false;
    struct WatchedCar {
        Engine::Ref<Arcade::CarAI> ai;
        Engine::Ref<Arcade::CarState> state;
        Engine::Ref<Arcade::AudioCarEngine> engine;
        int told = 0; // 1 driven on told, 2 parked told
        bool fadeTold = false;
        bool lineTold = false;
    };
    std::vector<WatchedCar> watched_;
    bool subscribed_ = false;
    bool released_ = false;
    std::vector<ArcadeScriptedDriver> hands_ = std::vector<ArcadeScriptedDriver>(2);
};

} // namespace Vantor

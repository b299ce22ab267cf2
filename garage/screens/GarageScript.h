#pragma once
// A scripted garage session on the loaded garage scene: browse the cars on the stand, buy one
// through the car selection screen, select it, fit a body-kit part and a rim and buy a tuning level
// through their screens, logging each step and the wallet. Every purchase is the screen's own buy
// path (its popup answered yes), so the money moves through the session and lands in the save.
//
//   GarageScriptResult result = GarageScript::Run(loop);
#include <string>
#include <vector>

namespace Engine {
class MainLoop;
}

struct GarageScriptOptions {
    int CarIndex = -1; // the car to buy; -1 takes the first car not owned that the wallet covers
    double FrameSeconds = 1.0 / 60.0;
    int MaxFramesPerWait = 600; // a step that does not settle within this fails
};

struct GarageScriptResult {
    bool Ok = false;
    int BoughtCar = -1;
    int FittedFrontBumper = -1;
    int FittedRim = -1;
    int EngineLevel = 0;
    int Coins = 0, Gems = 0;
    bool NothingToBuy = false; // every car on sale is owned or beyond the wallet

    std::vector<std::string> Failures; // the steps that did not do what they should
    std::vector<std::string> Skipped;  // the steps this save cannot take (owned, beyond the wallet)
};

class GarageScript {
public:
    static GarageScriptResult Run(Engine::MainLoop& loop, const GarageScriptOptions& options = {});
};

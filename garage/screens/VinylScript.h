#pragma once
// A scripted vinyl session on the loaded garage scene, through the hub's vinyl button and the vinyl
// screen's own widgets: pick a vinyl the wallet covers, place it on the car by the handle's ray,
// turn and scale it, recolour it in the picker, confirm and buy it, leave, then show the car again
// and reopen the screen to show the layer kept. It prints each step, the wallet and the stored layers.
//
//   VinylScriptResult result = VinylScript::Run(loop);
#include <string>
#include <vector>

namespace Engine {
class MainLoop;
}

struct VinylScriptResult {
    bool Ok = false;
    int Coins = 0, Gems = 0;
    int KeptLayers = 0;
    std::vector<std::string> Failures;
};

class VinylScript {
public:
    static VinylScriptResult Run(Engine::MainLoop& loop, double frameSeconds = 1.0 / 60.0);
};

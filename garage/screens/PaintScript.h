#pragma once
// A scripted paint session on the loaded garage scene, through the hub's paint button and the paint
// screen's own buttons: the whole car in one material, two parts in another (one cart), a picked
// colour for gems, and, when the wallet is short of a cart, the "NoMoney" answer. It prints each
// step, the wallet and the stored paint of the car on the stand.
//
//   PaintScriptResult result = PaintScript::Run(loop);
#include <string>
#include <vector>

namespace Engine {
class MainLoop;
}

struct PaintScriptResult {
    bool Ok = false;
    int Coins = 0, Gems = 0;
    bool MetNoMoney = false;
    std::vector<std::string> Failures;
};

class PaintScript {
public:
    static PaintScriptResult Run(Engine::MainLoop& loop, double frameSeconds = 1.0 / 60.0);
};

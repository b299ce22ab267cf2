#pragma once
// The bake after a scripted paint session: the car on the garage stand (given its body stand-in) is
// baked by the scene's bake system, stamping its decal layers first when it has some, and the
// results are written as PNG files "skins/<car>_<type>.png" into the data folder. It prints each
// result's size and file, the bake's time and memory lines, and the encode times.
//
//   BakeScriptResult result = BakeScript::Run(loop);
#include <string>
#include <vector>

namespace Engine {
class MainLoop;
}

struct BakeScriptResult {
    bool Ok = false;
    std::vector<std::string> Files; // paths written, in the order "Final", "Metallic", "Normal"
    std::vector<std::string> Failures;
};

class BakeScript {
public:
    static BakeScriptResult Run(Engine::MainLoop& loop, double frameSeconds = 1.0 / 60.0);
};

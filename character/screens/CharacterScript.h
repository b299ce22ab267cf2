#pragma once
// A scripted visit of the character screen on the loaded garage scene, through the screen's own
// tiles, sliders and buttons: open it from the garage menu, switch to the second character, change
// the hair, a colour, a blend shape and the height, put two priced items (ones not owned yet) in
// the basket and buy them with coins, save, leave (which reloads the saved look), and print the
// record as reloaded and the wallet.
//
//   CharacterScriptResult result = CharacterScript::Run(loop);
#include <string>
#include <vector>

namespace Engine {
class MainLoop;
}

struct CharacterScriptResult {
    bool Ok = false;
    int Coins = 0;
    std::string Character;    // the name of the character shown at the end
    std::string RecordJson;   // its record as reloaded
    std::vector<std::string> Bought;
    std::vector<std::string> Failures;
};

class CharacterScript {
public:
    static CharacterScriptResult Run(Engine::MainLoop& loop, double frameSeconds = 1.0 / 60.0);
};

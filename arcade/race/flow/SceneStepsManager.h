#pragma once
// The scene's step sequencer: numbered sequences of steps, each step a method list whose operations
// run one at a time. A finished step moves the position on and the next step starts at once
// (auto-start), is passed through (bypass) or waits for the next NextStep call.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

class SceneStepsManager : public Engine::Component {
public:
    static constexpr int kKeep = -100;

    struct C_MethodLists {
        MethodList methodsList;
    };
    struct C_SceneStepsList {
        std::string sName;
        std::vector<std::string> b_StepName;
        std::vector<bool> b_ShowBypass;
        std::vector<bool> b_Bypass;
        std::vector<bool> b_ShowAutoStart;
        std::vector<bool> B_AutoStart;
        std::vector<C_MethodLists> SceneStepsMultiList;
    };

    static Engine::Ref<SceneStepsManager> instance;

    bool SeeInspector = false;
    bool moreOptions = false;
    bool helpBox = true;
    int currentStepSequence = 0;
    int currentStep = 0;
    bool b_IsSceneStepManagerRunning = false;
    int currentStepListDisplayedEditor = 0;
    std::vector<C_MethodLists> multiMethodList;
    std::vector<C_SceneStepsList> SceneStepsList;
    CallMethods_Pc callMethods;

    void OnCreate() override;
    // A scene loaded while the old scene's sequencer still lived takes over once that one is gone.
    void Start() override;

    // -100 for either argument keeps its current value. Abandons a pending run and begins the new one
    // at once, up to its first wait. Always true.
    bool NextStep(int StepSequence, int StepID);

private:
    Engine::Routine NextStepCallAllTheMethodsOneByOne();
    const C_SceneStepsList* Sequence() const;
    int StepCount() const;
    bool Bypass(int step) const;
    bool AutoStart(int step) const;

    unsigned runCount_ = 0; // tells a run whether an operation began a newer one
};

// General-purpose step operations: hand-overs to the next step, pages, music, the cars' engine
// sound, the optimisation grid and mode five.
class SceneStepsManagerAssistant : public Engine::Component {
public:
    void OnCreate() override { RegisterOperations(); }
    bool Step1();
    bool Step2();
    bool Step3();
    bool DisplayNewPage(int PageNumber);
    bool DisplayFirstMenuScreen();
    // -1 fades the music out; a clip number cross-fades to it; a larger number does nothing.
    bool PlayMusic(int musicID);
    bool FadeOutVehiclesAudioSources();
    // The mixer's engine-sound level: silenced at once, raised to 0 dB or faded to silence over frames.
    bool DisableAudioMixerCarEngine();
    bool EnableAudioMixerCarEngine();
    bool FadeOutAudioMixerCarEngine();
    bool BInitOptimizationGrid();
    bool ModeFive();
    bool ModeFiveDisableTheCountdown();

    static void RegisterOperations();

private:
    Engine::Routine GoStep(bool advance);
    Engine::Routine EngineSoundRise();
    Engine::Routine EngineSoundFade();
    Engine::Routine WaitForOptimizationGrid();
};

} // namespace Arcade

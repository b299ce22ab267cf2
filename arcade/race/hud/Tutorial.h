#pragma once
// A track scene's tutorials: numbered lists of designer-wired steps. Starting one fires its steps
// marked for the start, in order, and records it as done in the preferences ("Tuto_<ID>").
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

class TutoManager : public Engine::Component {
public:
    struct StepParams {
        bool bAutoInit = false;
        MethodList initStep; // an empty event is passed over
    };

    int ID = 0;
    std::vector<StepParams> tutoList;
    bool bTutoCompleteAutoSave = true;

    void OnCreate() override { RegisterOperations(); }
    void InitTuto();
    void TutoComplete();
    static std::string PreferenceKey(int id) { return "Tuto_" + std::to_string(id); }
    static void RegisterOperations();
};

class TutoAssistant : public Engine::Component {
public:
    int KQInputKeyBrake = 8;
    bool bInitBrake = false;
    // The key-down subscription to remove when the component goes (0: none).
    int brakeSubscription = 0;

    void OnCreate() override { RegisterOperations(); }
    void OnDestroy() override;
    // Subscribes the brake line to the first player's brake button, once.
    void InitBrake();
    void BrakeKeyDown();
    static void RegisterOperations();
};

// Groups a tutorial's objects under its number, for the editor.
class TutoTagID : public Engine::Component {
public:
    int ID = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> objList;
};

} // namespace Arcade

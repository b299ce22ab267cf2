#pragma once
// The framework's input layer for up to two local players on one device: per player a table of
// button slots, each driven by a key, a raw axis or float sources from method lists, polled every
// frame into a held state, an analog value and four events. Saved as one colon-separated text.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/vehicles/car/VehicleAction.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace Arcade {

class InfoInputs : public Engine::Component {
public:
    struct ButtonKey {
        std::string _Names;
        std::string _Image;
        Engine::KeyCode _Keycode = Engine::KeyCode::None;
        std::string _AxisName;
        bool bUseAxisDirection = true;
        int _AxisPositiveOrNegative = 1;
        MethodList methodsListMobile;
        MethodList methodsListOther;
        bool b_GetKeyDown = false;
        float _AxisCurrentValue = 0.0f;
        VehicleAction<> OnGetKeyReceived;
        VehicleAction<> OnGetKeyDownReceived;
        VehicleAction<> OnGetKeyUpReceived;
        VehicleAction<> OnGetKeyReleasedReceived;
    };
    struct BoolPlayer {
        std::string _Name;
        bool b_State = false;
    };
    struct floatPlayer {
        std::string _Name;
        float _Value = 0.0f;
    };
    struct ListOfInputs {
        int currentSelectedInputMode = 0; // 0 keyboard, 1 gamepad, 2 mobile, 3 other
        std::vector<ButtonKey> listOfButtons;
        std::vector<BoolPlayer> listOfBool;
        std::vector<floatPlayer> listOfFloat;
    };
    struct InputInfoParams {
        std::string Name;
        Engine::KeyCode keyCode = Engine::KeyCode::None;
        std::string AxisName;
        bool bUseAxisDirection = true;
        int AxisPositiveOrNegative = 1;
    };
    struct FloatInfoParams {
        std::string Name;
        float value = 0.0f;
    };
    struct BoolInfoParams {
        std::string Name;
        bool bState = false;
    };

    static Engine::Ref<InfoInputs> instance;

    bool SeeInspector = false;
    int editorCurrentSelectedPlayer = 0;
    int editorCurrentInputType = 0;
    bool moreOptions = false;
    bool helpBox = true;
    CallMethods_Pc callMethods;
    std::vector<ListOfInputs> ListOfInputsForEachPlayer;
    std::string SaveName = "GP";
    int defaultInput = 0;
    std::vector<InputInfoParams> InputPCListP1, InputPCListP2, InputMacListP1, InputMacListP2;
    std::vector<FloatInfoParams> FloatInfoList;
    std::vector<BoolInfoParams> BoolInfoList;
    std::vector<ListOfInputs> ListOfInputsForEachPlayerReminder;
    bool b_Pause = false;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    void checkInputs();
    bool checkSpecificInput(int playerID, int buttonID);
    bool CheckGetKeyDownAllController(int playerID, int buttonID);
    bool checkSpecificInputAllPlayers(int buttonID);
    bool CheckIfAnOtherPlayerUseTheSameKeyboardButton(int playerID, int buttonID) const;
    std::string returnAxisName(int playerID, int axisID) const;
    float returnAxisValue(int playerID, int axisID) const;
    bool returnIsPressedValue(int playerID, int buttonID) const;
    Engine::KeyCode ReturnInputKeyCode(int playerID, int buttonID) const;
    bool Bool_LoadAllInputs();
    bool Bool_SaveAllInputs();
    void ResetAllInputs();

    // The saved text of the current tables, and the reading of one into them (item by item: an
    // item that does not parse keeps the value in force; a short text keeps the rest).
    std::string BuildSaveText() const;
    void ApplySaveText(const std::string& text);

    // The slot, or null for numbers outside the tables.
    ButtonKey* Slot(int playerID, int buttonID);
    const ButtonKey* Slot(int playerID, int buttonID) const;

    static void RegisterOperations();

private:
    Engine::Routine WaitRoutine();
    bool PressedTest(ButtonKey& slot);
};

// Two sample float sources for the slots' method lists.
class InfoInputsAssistant : public Engine::Component {
public:
    float MobileInputExample() { return 0.0f; }
    float OtherInputExample() { return 0.0f; }
    void OnCreate() override;
};

} // namespace Arcade

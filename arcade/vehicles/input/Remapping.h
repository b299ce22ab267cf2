/*
 * Splits rebinding between a component that captures and writes bindings, a page that displays
 * them and starts captures, and entries that each point at a position in the selected player's
 * table. The first two are reached through their static references, and entries find the page that
 * way instead of holding a link to it. A fourth component works apart from these and listens to
 * the tables' key-down events.
 */
#pragma once
// The remapping page: each local player picks a device, sees and rebinds the slots of their input
// table by pressing a key or moving a gamepad control, edits their option values, resets to the
// configured defaults and saves on leaving. buttonValidation lets any player's validation slot
// press the focused menu widget.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"

namespace Engine {
class EventSystem;
}

namespace Arcade {

class CurrentText;
class btnRempInfo;

class InputRemapper : public Engine::Component {
public:
    static Engine::Ref<InputRemapper> instance;

    std::vector<Engine::KeyCode> ListOfKeycodeAlreadyUse;
    // Index from 0 into the players' tables; pad names count from 1, so player 0 answers on
    // "Joystick1".
    int currentSelectedPlayer = 0;
    bool currentSelectedMustBeAButton = false;
    int currentInputSelected = 0;
    // True from the accepted request until EndCapture has redrawn the labels; further requests are
    // refused meanwhile.
    bool IsRemapInProcess = false;
    Engine::Ref<Engine::SceneObject> currentSelectedButton;
    // Upper limit on the pads scanned, even if more are connected.
    int maxNumberOfGamepad = 2;
    // Slot index whose press cancels a gamepad capture.
    int backButtonID = 0;
    // Stays true about 0.2 seconds longer than IsRemapInProcess, until navigation is back on.
    bool b_WaitForInputs = false;

    void OnCreate() override;
    Engine::Routine remapKeyboardInput();
    Engine::Routine remapGamepadInput(bool b_AllowsToHaveTheSameInputHasInput, int AllowsSameInputHasInput);
    Engine::KeyCode returnKeyboardKeyCode() const;
    bool returnIfNewKeyboardKeyCodeIsAlreadyUsed(Engine::KeyCode TestedKeyCode);
    std::vector<Engine::KeyCode> listKeyCodeAlreadyUse() const;
    std::string returnGamepadAxis(int whichPlayer) const;
    float ReturnTheInputValue(const std::string& inputName) const;
    bool returnIfNewGamepadAxisIsAlreadyUsed(const std::string& TestedAxis) const;
    std::vector<std::string> listAxisAlreadyUse() const;
    bool returnParedInputs(const std::string& selectedInputName, int currentSelectedPlayer,
                           bool b_AllowsToHaveTheSameInputHasInput, int AllowsSameInputHasInput) const;
    void UpdateKeyboardKeyCode(int _Player, int _InputNumber, Engine::KeyCode _NewKeycode);
    void UpdateGamepadAxis(int _Player, int _InputNumber, const std::string& _NewAxis);
    bool ExitRemapperSaveInput();
    bool EventSytemAllowAllPlayersUsingAxisNavigation();
    bool EventSytemAllowOnlyPlayerOneUsingAxisNavigation();

private:
    bool CaptureCancelled() const;
    // The flag adds a second axis reset after the pause; the closing one-frame wait takes place
    // with either value.
    Engine::Routine EndCapture(bool extraFrame);
};

class InputRemapperUI : public Engine::Component {
public:
    static Engine::Ref<InputRemapperUI> instance;

    bool SeeInspector = false, helpBox = true;
    Engine::Ref<Engine::SceneObject> objContent;
    bool b_UpdateText = false;
    Engine::Ref<Engine::SceneObject> objTxtFeedback;
    Engine::Ref<CurrentText> currentTextObjTxtFeedback;
    // Needs at least ten elements for the device tabs to be linked, with 6 and 7 being the
    // keyboard and gamepad tabs.
    std::vector<Engine::Ref<Engine::SceneObject>> refPosList;
    std::vector<Engine::Ref<Engine::SceneObject>> refInputTypeList;
    std::vector<Engine::Ref<Engine::SceneObject>> objStrokesPlayer;
    std::vector<Engine::Ref<Engine::SceneObject>> objStrokesDeviceType;
    int whichInputModeEditor = 0, whichInputTypeEditor = 0, whichInputToCreateEditor = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> navigatIonList;
    Engine::Ref<CurrentText> connectedGamepad;
    // 0 is keyboard and 1 gamepad, the two values for which a capture can start.
    int currentDeviceSelected = 0;
    bool bIsRemapperEnabled = false;
    // The last feedback value shown (-1: none yet), for the page's readers.
    int lastFeedback = -1;

    void OnCreate() override;
    void Update() override;
    bool InitPage();
    void SelectPlayer(int whichPlayer);
    void SelectKeyboardGamepadMobileOther(int whichDeviceType);
    void RemapAnInput(btnRempInfo* entry);
    void ResetInput();
    void ExitInputsMenu();
    void IsRemapperEnabled(bool state);
    void InfoText(int value, int value02);
    void UpdateInputUIText();
    void updateInputUINavigation();
    void displayConnectedGamepad(int Player);
    // The page's entries, hidden ones included, in hierarchy order.
    std::vector<btnRempInfo*> Entries(bool activeOnly) const;

private:
    Engine::Routine RemapRequest(btnRempInfo* entry);
    Engine::Routine FeedbackRoutine(int value, int value02);
    // Keeps the running message so that the next one can stop it.
    Engine::RoutineHandle feedback_;
};

class btnRempInfo : public Engine::Component {
public:
    bool SeeInspector = false, moreOptions = false, helpBox = true;
    int whichDevice = 0;
    // 0 shows the slot's key and 1 its axis; other values give no label text, as for slider or
    // toggle entries.
    int whichType = 0;
    int whichInput = 0;
    int whichBool = 0;
    int whichFloat = 0;
    bool b_MustBeButton = false;
    bool b_AllowRemap = true;
    bool b_AllowsToHaveTheSameInputHasInput = false;
    // Slot in the same player's table that may hold the same control; it counts only when the flag
    // above is set.
    int AllowsSameInputHasInput = 0;

    void OnCreate() override;
    void remapButton();
    void updateBoolValue(bool state);
    void updateFloatValue(float value);
    std::string returnInputUsed() const;
    bool returnInputBool() const;
    float returnInputFloat() const;
};

class buttonValidation : public Engine::Component {
public:
    bool SeeInspector = false;
    Engine::Ref<Engine::EventSystem> eventSystem;
    // Must not change between Start and OnDestroy, which both use it to find the subscribed slots.
    int validationButtonID = 1;
    bool b_KeyCodeLastState = false;

    void Start() override;
    void OnDestroy() override;
    void PlayerOneValidation();
    void OtherPlayersValidation();

private:
    // Pairs a subscription with its player, because removing it requires finding that player's
    // slot again.
    struct Token {
        int player, token;
    };
    std::vector<Token> tokens_;
};

} // namespace Arcade

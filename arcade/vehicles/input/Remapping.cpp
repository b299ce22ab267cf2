/*
 * Lets players rebind the slots of the InfoInputs tables and edit their option values. A press on
 * a page entry goes through InputRemapperUI, which records the target slot on InputRemapper and
 * starts one capture routine there; the capture writes the new key or axis into the table, and
 * EndCapture then redraws the labels and gives menu navigation back. The selected player lives on
 * InputRemapper and is read by the page and its entries, so it has to be set before anything is
 * displayed or edited. Edits change the tables in memory, and the exit methods ask InfoInputs to
 * save them. Separately, buttonValidation subscribes to each player's validation slot and turns
 * its key-down event into a click on the focused widget.
 */
#include "arcade/vehicles/input/Remapping.h"

#include <cmath>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/MenuInput.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Arcade {

Engine::Ref<InputRemapper> InputRemapper::instance;
Engine::Ref<InputRemapperUI> InputRemapperUI::instance;

namespace {

// Null while no InfoInputs exists, so every caller tests the result before touching a table.
InfoInputs* Tables() { return InfoInputs::instance.Get(); }

Engine::EventSystem* MenuEvents() {
    KQ_EventSystem* holder = KQ_EventSystem::instance.Get();
    return holder ? holder->eventSystem.Get() : nullptr;
}

// RemapRequest turns navigation off and EndCapture turns it on again. If it stayed on, a stick or
// arrow key pressed as the answer could move the focus, and CaptureCancelled would read that as a
// cancel.
void NavigationEvents(bool on) {
    if (Engine::EventSystem* events = MenuEvents()) events->navigationEventsEnabled = on;
}

void ClearPageCustomPart() {
    if (InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get()) gate->b_IsPageCustomPartInProcess = false;
}

void Show(CurrentText* text, int id) {
    if (text) text->NewTextWithSpecificID(id, 0);
}

// Puts a literal string after a text entry, as with a pad's name after entry 174 or a player
// number after entry 62.
void Show(CurrentText* text, int id, const std::string& after) {
    if (text) text->NewTextManageByScript({TextEntry(0, id), TextEntry(after)}, true);
}

// Returns -1 when there is no table or the index is out of range. SelectPlayer turns that into
// device 0, while RemapAnInput refuses to capture on it.
int PlayerMode(int player) {
    InfoInputs* inputs = Tables();
    if (!inputs || player < 0 || player >= static_cast<int>(inputs->ListOfInputsForEachPlayer.size())) return -1;
    return inputs->ListOfInputsForEachPlayer[static_cast<std::size_t>(player)].currentSelectedInputMode;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// InputRemapper

void InputRemapper::OnCreate() {
    using R = Engine::MethodRegistry;
    // The string is the key under which the method is registered, so anything that names the
    // method as text must use exactly this spelling.
    R::Register("ExitRemapperSaveInput", &InputRemapper::ExitRemapperSaveInput);
    R::Register("EventSytemAllowAllPlayersUsingAxisNavigation", &InputRemapper::EventSytemAllowAllPlayersUsingAxisNavigation);
    R::Register("EventSytemAllowOnlyPlayerOneUsingAxisNavigation",
                &InputRemapper::EventSytemAllowOnlyPlayerOneUsingAxisNavigation);
    // The first component created becomes the shared one; a later duplicate leaves the reference
    // alone.
    if (!instance) instance = Engine::Ref<InputRemapper>(this);
}

// Gives KeyCode::None when no key went down this frame, which the capture loop uses as its signal
// to keep waiting.
Engine::KeyCode InputRemapper::returnKeyboardKeyCode() const { return Engine::Input::FirstKeyDown(); }

// Collects the keys of all players, including the slot being rebound. Pressing the key a slot
// already holds is therefore answered with feedback 1 and changes nothing.
std::vector<Engine::KeyCode> InputRemapper::listKeyCodeAlreadyUse() const {
    std::vector<Engine::KeyCode> keys;
    if (InfoInputs* inputs = Tables())
        for (const auto& p : inputs->ListOfInputsForEachPlayer)
            for (const auto& b : p.listOfButtons) keys.push_back(b._Keycode);
    return keys;
}

bool InputRemapper::returnIfNewKeyboardKeyCodeIsAlreadyUsed(Engine::KeyCode tested) {
    // Rebuilt on each test, since an earlier capture or a reset may have changed the tables.
    ListOfKeycodeAlreadyUse = listKeyCodeAlreadyUse();
    for (Engine::KeyCode k : ListOfKeycodeAlreadyUse)
        if (k == tested) return true;
    return false;
}

std::vector<std::string> InputRemapper::listAxisAlreadyUse() const {
    std::vector<std::string> axes;
    if (InfoInputs* inputs = Tables())
        for (const auto& p : inputs->ListOfInputsForEachPlayer)
            for (const auto& b : p.listOfButtons) axes.push_back(b._AxisName);
    return axes;
}

bool InputRemapper::returnIfNewGamepadAxisIsAlreadyUsed(const std::string& tested) const {
    for (const std::string& a : listAxisAlreadyUse())
        if (a == tested) return true;
    return false;
}

// Tells whether the slot named by pairedSlot, in the same player's table, already holds this
// control. That is the one case in which remapGamepadInput accepts a control already in use.
bool InputRemapper::returnParedInputs(const std::string& name, int player, bool, int pairedSlot) const {
    InfoInputs* inputs = Tables();
    const InfoInputs::ButtonKey* slot = inputs ? inputs->Slot(player, pairedSlot) : nullptr;
    return slot && slot->_AxisName == name;
}

float InputRemapper::ReturnTheInputValue(const std::string& inputName) const { return Engine::Input::GetAxisRaw(inputName); }

// Scans pad by pad, axes 1 to 10 before buttons 0 to 19, and returns the first control found, or
// an empty string at rest. The pads of all players are scanned; the caller checks whose pad
// answered. With three pads connected and maxNumberOfGamepad at 2, only names starting with
// Joystick1 and Joystick2 are read.
std::string InputRemapper::returnGamepadAxis(int) const {
    const int pads = std::min(static_cast<int>(Engine::Input::GetJoystickNames().size()), maxNumberOfGamepad);
    for (int n = 1; n <= pads; ++n) {
        const std::string pad = "Joystick" + std::to_string(n);
        for (int m = 1; m <= 10; ++m) {
            const std::string name = pad + "Axis" + std::to_string(m);
            // Only a full deflection counts: a stick at 0.6 is ignored, while -1 and 1 both match.
            // This keeps drift and half-tilted sticks from being taken as the answer.
            if (std::fabs(ReturnTheInputValue(name)) == 1.0f) return name;
        }
        for (int b = 0; b <= 19; ++b) {
            const std::string name = pad + "Button" + std::to_string(b);
            if (std::fabs(ReturnTheInputValue(name)) == 1.0f) return name;
        }
    }
    return {};
}

// A player or slot for which Slot gives no entry leaves the tables unchanged.
void InputRemapper::UpdateKeyboardKeyCode(int player, int slot, Engine::KeyCode key) {
    InfoInputs* inputs = Tables();
    if (InfoInputs::ButtonKey* b = inputs ? inputs->Slot(player, slot) : nullptr) b->_Keycode = key;
}

void InputRemapper::UpdateGamepadAxis(int player, int slot, const std::string& axis) {
    InfoInputs* inputs = Tables();
    if (InfoInputs::ButtonKey* b = inputs ? inputs->Slot(player, slot) : nullptr) {
        b->_AxisName = axis;
        // The sign is read afresh, so this must run in the same frame as the scan, while the
        // control is still held. A stick at -1 stores -1 and a button at 1 stores 1.
        b->_AxisPositiveOrNegative = ReturnTheInputValue(axis) > 0.0f ? 1 : -1;
    }
}

// During a capture the focus must stay on the button that opened it; focus on another object, or
// on none, means the player has left. Outside a capture the answer is false whatever is focused.
bool InputRemapper::CaptureCancelled() const {
    Engine::EventSystem* events = MenuEvents();
    const Engine::SceneObject* selected = events ? events->CurrentSelectedSceneObject() : nullptr;
    return IsRemapInProcess && selected != currentSelectedButton.Get();
}

// Shared ending of both captures, run whether or not a binding was written. The order matters:
// labels are redrawn from the table first, then the axes are cleared and 0.2 seconds pass before
// navigation returns, so the press that answered the capture does not also move through the menu.
// IsRemapInProcess drops before that pause and b_WaitForInputs after it.
Engine::Routine InputRemapper::EndCapture(bool extraFrame) {
    if (InputRemapperUI* page = InputRemapperUI::instance.Get()) page->UpdateInputUIText();
    IsRemapInProcess = false;
    Engine::Input::ResetInputAxes();
    co_await Engine::Wait::Seconds(0.2f);
    NavigationEvents(true);
    b_WaitForInputs = false;
    if (extraFrame) Engine::Input::ResetInputAxes();
    co_await Engine::Wait::NextFrame();
}

// Waits for one key press, then either writes it to the selected slot or shows why it was refused.
// A successful binding shows no feedback; the redrawn label is the confirmation.
Engine::Routine InputRemapper::remapKeyboardInput() {
    Engine::Input::ResetInputAxes();
    b_WaitForInputs = true;
    InputRemapperUI* page = InputRemapperUI::instance.Get();
    auto feedback = [page](int v) {
        if (page) page->InfoText(v, 0);
    };
    // The key or click that opened the capture went down this frame: the answer is a later press.
    co_await Engine::Wait::NextFrame();
    Engine::KeyCode key = returnKeyboardKeyCode();
    // Runs until some key goes down. A focus change alone does not end the loop; it is tested once
    // the key has arrived.
    while (key == Engine::KeyCode::None) {
        co_await Engine::Wait::NextFrame();
        key = returnKeyboardKeyCode();
    }
    // A mouse button among 0 to 6 going down in the same frame counts as a cancel, so a click
    // elsewhere in the menu is not bound.
    bool mouse = false;
    for (int b = 0; b <= 6; ++b) mouse = mouse || Engine::Input::GetMouseButtonDown(b);
    const std::string name(Engine::KeyCodeName(key));
    // The order decides which message wins: cancel (3), then a joystick key (2), then a key
    // already in use (1). The name test drops the first letter so that both "Joystick" and
    // "joystick" match.
    if (CaptureCancelled() || mouse) feedback(3);
    else if (name.find("oyst") != std::string::npos) feedback(2);
    else if (returnIfNewKeyboardKeyCodeIsAlreadyUsed(key)) feedback(1);
    else UpdateKeyboardKeyCode(currentSelectedPlayer, currentInputSelected, key);
    auto end = EndCapture(true);
    co_await std::move(end);
}

// Waits for a pad control at full deflection, then checks in turn that it belongs to the selected
// player's pad, that its kind suits the slot, and that it is free or shared with the paired slot.
// Only then is the table changed.
Engine::Routine InputRemapper::remapGamepadInput(bool sharingAllowed, int pairedSlot) {
    Engine::Input::ResetInputAxes();
    b_WaitForInputs = true;
    InputRemapperUI* page = InputRemapperUI::instance.Get();
    auto feedback = [page](int v, int v2 = 0) {
        if (page) page->InfoText(v, v2);
    };
    std::string g;
    bool cancelled = false;
    // A pad control still held from the press that opened the capture is not its answer: the scan
    // starts once every control is back at rest.
    co_await Engine::Wait::NextFrame();
    while (!CaptureCancelled() && !returnGamepadAxis(currentSelectedPlayer).empty()) co_await Engine::Wait::NextFrame();
    while (true) {
        InfoInputs* inputs = Tables();
        // Tested before the scan, so that a press on the back slot ends the capture instead of
        // becoming the new binding.
        if (CaptureCancelled() || (inputs && inputs->checkSpecificInputAllPlayers(backButtonID))) {
            cancelled = true;
            break;
        }
        g = returnGamepadAxis(currentSelectedPlayer);
        if (!g.empty()) break;
        co_await Engine::Wait::NextFrame();
    }
    if (cancelled) {
        feedback(3);
    } else {
        Engine::Debug::Log("InputName: " + g + " ->  " + std::to_string(currentSelectedPlayer));
        // Players count from 0 but pad names from 1: player 0 must answer with a name containing
        // "oystick1", player 1 with "oystick2".
        const std::string own = "oystick" + std::to_string(currentSelectedPlayer + 1);
        if (g.find(own) == std::string::npos) {
            // The control came from another player's pad. The message carries the number of the
            // expected pad, so player index 1 is shown as 2.
            feedback(4, currentSelectedPlayer + 1);
        } else if (g.find("utton") != std::string::npos || !currentSelectedMustBeAButton) {
            // A free control is written. One in use is written only if sharing is allowed and the
            // paired slot is among its holders. For example, if slot 3 may share with slot 5 and
            // slot 5 holds "Joystick1Axis2", that axis is accepted for slot 3; if slot 6 holds it
            // instead, feedback 1 is shown and slot 3 keeps its binding.
            const bool used = returnIfNewGamepadAxisIsAlreadyUsed(g);
            const bool paired = returnParedInputs(g, currentSelectedPlayer, sharingAllowed, pairedSlot);
            if (used && !sharingAllowed) feedback(1);
            else if (used && paired) UpdateGamepadAxis(currentSelectedPlayer, currentInputSelected, g);
            else if (!used) UpdateGamepadAxis(currentSelectedPlayer, currentInputSelected, g);
            else feedback(1);
        } else {
            // An axis was moved for a slot that accepts only buttons.
            feedback(0);
        }
    }
    auto end = EndCapture(false);
    co_await std::move(end);
}

// Asks for the save before clearing the page flag, so whoever waits on that flag goes on after the
// save was requested. The true result reports the step as done on its first call.
bool InputRemapper::ExitRemapperSaveInput() {
    if (InfoInputs* inputs = Tables()) inputs->Bool_SaveAllInputs();
    ClearPageCustomPart();
    return true;
}

// Swaps the axis names that menu navigation reads and has no effect on the players' tables.
// EventSytemAllowOnlyPlayerOneUsingAxisNavigation is its counterpart and puts the other pair back.
// Without an event system the names stay as they are, but the page flag is still cleared.
bool InputRemapper::EventSytemAllowAllPlayersUsingAxisNavigation() {
    if (KQ_EventSystem* holder = KQ_EventSystem::instance.Get())
        if (Engine::NavigationAxes* axes = holder->standaloneInputModule.Get()) {
            axes->horizontalAxisName = "KQHorizontalRemap";
            axes->verticalAxisName = "KQVerticalRemap";
        }
    ClearPageCustomPart();
    return true;
}

bool InputRemapper::EventSytemAllowOnlyPlayerOneUsingAxisNavigation() {
    if (KQ_EventSystem* holder = KQ_EventSystem::instance.Get())
        if (Engine::NavigationAxes* axes = holder->standaloneInputModule.Get()) {
            axes->horizontalAxisName = "KQHorizontal";
            axes->verticalAxisName = "KQVertical";
        }
    ClearPageCustomPart();
    return true;
}

// ---------------------------------------------------------------------------------------------
// InputRemapperUI

void InputRemapperUI::OnCreate() {
    Engine::MethodRegistry::Register("InitPage", &InputRemapperUI::InitPage);
    if (!instance) instance = Engine::Ref<InputRemapperUI>(this);
}

// Fetches every entry, hidden ones included, and then drops those not active in the hierarchy if
// asked. Without a content object the list is empty, so the refresh loops simply do nothing.
std::vector<btnRempInfo*> InputRemapperUI::Entries(bool activeOnly) const {
    Engine::SceneObject* content = objContent.Get();
    if (!content) return {};
    std::vector<btnRempInfo*> all = content->GetComponentsInChildren<btnRempInfo>(true);
    if (!activeOnly) return all;
    std::erase_if(all, [](btnRempInfo* e) { return !e->GetSceneObject().ActiveInHierarchy(); });
    return all;
}

// The feedback text is looked up first because the messages shown afterwards go through it. Text 2
// is the resting message, the same one FeedbackRoutine returns to. The player selected earlier is
// kept when the page opens again.
bool InputRemapperUI::InitPage() {
    if (Engine::SceneObject* obj = objTxtFeedback.Get())
        currentTextObjTxtFeedback = Engine::Ref<CurrentText>(obj->GetComponent<CurrentText>());
    Show(currentTextObjTxtFeedback.Get(), 2);
    SelectPlayer(InputRemapper::instance ? InputRemapper::instance->currentSelectedPlayer : 0);
    return true;
}

void InputRemapperUI::SelectPlayer(int whichPlayer) {
    // Must be stored before the device is selected below, because SelectKeyboardGamepadMobileOther
    // reads the player back from here to know whose mode to write.
    if (InputRemapper* remapper = InputRemapper::instance.Get()) remapper->currentSelectedPlayer = whichPlayer;
    for (std::size_t i = 0; i < objStrokesPlayer.size(); ++i)
        if (objStrokesPlayer[i]) objStrokesPlayer[i]->SetActive(static_cast<int>(i) == whichPlayer);
    const int mode = PlayerMode(whichPlayer);
    // A player without a table entry gives -1 and falls back to device 0.
    SelectKeyboardGamepadMobileOther(mode < 0 ? 0 : mode);
}

// Stores the device as the player's input mode, shows only the rows made for it, then refreshes
// labels and links. The refresh must come last, since both methods look only at active rows.
void InputRemapperUI::SelectKeyboardGamepadMobileOther(int device) {
    currentDeviceSelected = device;
    for (std::size_t i = 0; i < objStrokesDeviceType.size(); ++i)
        if (objStrokesDeviceType[i]) objStrokesDeviceType[i]->SetActive(static_cast<int>(i) == device);
    const int player = InputRemapper::instance ? InputRemapper::instance->currentSelectedPlayer : 0;
    if (InfoInputs* inputs = Tables())
        if (player >= 0 && player < static_cast<int>(inputs->ListOfInputsForEachPlayer.size()))
            inputs->ListOfInputsForEachPlayer[static_cast<std::size_t>(player)].currentSelectedInputMode = device;
    // Hidden entries are needed too, otherwise a row switched off for one device could not be
    // switched on again for the next.
    for (btnRempInfo* e : Entries(false)) {
        // The row to show or hide is the entry's grandparent; an entry nested less deeply is left
        // alone.
        Engine::Transform* row = e->GetTransform().Parent() ? e->GetTransform().Parent()->Parent() : nullptr;
        if (row) row->GetSceneObject().SetActive(e->whichDevice == device);
    }
    UpdateInputUIText();
    updateInputUINavigation();
}

void InputRemapperUI::UpdateInputUIText() {
    // True only while the widgets are being set from the table, which lets code reacting to a
    // slider or toggle change tell a refresh from a player's edit.
    b_UpdateText = true;
    for (btnRempInfo* e : Entries(true)) {
        // The label is the entry's second child. It gets a CurrentText if it has none.
        if (Engine::Transform* label = e->GetTransform().GetChild(1)) {
            Engine::SceneObject& obj = label->GetSceneObject();
            CurrentText* text = obj.GetComponent<CurrentText>();
            if (!text) text = &obj.AddComponent<CurrentText>();
            text->NewTextManageByScript({TextEntry(e->returnInputUsed())}, true);
        }
        if (auto* slider = e->GetComponent<Engine::Slider>()) slider->SetValue(e->returnInputFloat());
        if (auto* toggle = e->GetComponent<Engine::Toggle>()) toggle->SetIsOn(e->returnInputBool());
    }
    b_UpdateText = false;
}

// Links the active buttons, toggles and sliders into one vertical chain and ties its top to the
// device tabs. It has to run again whenever the set of visible rows changes, because the links
// point at particular widgets.
void InputRemapperUI::updateInputUINavigation() {
    navigatIonList.clear();
    std::vector<Engine::Selectable*> items;
    if (Engine::SceneObject* content = objContent.Get())
        for (Engine::Selectable* s : content->GetComponentsInChildren<Engine::Selectable>(false))
            if (dynamic_cast<Engine::Button*>(s) || dynamic_cast<Engine::Toggle*>(s) || dynamic_cast<Engine::Slider*>(s)) {
                items.push_back(s);
                navigatIonList.emplace_back(&s->GetSceneObject());
            }
    for (std::size_t i = 0; i < items.size(); ++i) {
        Engine::Navigation& nav = items[i]->GetNavigation();
        nav.NavigationMode = Engine::Navigation::Mode::Explicit;
        // With three items, 0 leads down to 1, 1 leads up to 0 and down to 2, and 2 leads up to 1.
        if (i + 1 < items.size()) nav.SelectOnDown = Engine::Ref<Engine::Selectable>(items[i + 1]);
        if (i > 0) nav.SelectOnUp = Engine::Ref<Engine::Selectable>(items[i - 1]);
    }
    // Entries 6 to 9 of refPosList are read below, so a shorter list stops here with only the
    // chain between rows set.
    if (items.empty() || refPosList.size() < 10) return;
    auto selectable = [this](std::size_t i) {
        Engine::SceneObject* o = refPosList[i].Get();
        return Engine::Ref<Engine::Selectable>(o ? o->GetComponent<Engine::Selectable>() : nullptr);
    };
    const int player = InputRemapper::instance ? InputRemapper::instance->currentSelectedPlayer : 0;
    const int mode = PlayerMode(player);
    // Going up from the first row returns to the tab of the player's current mode: entry 6 for
    // keyboard, entry 7 for gamepad.
    if (mode == 0) items.front()->GetNavigation().SelectOnUp = selectable(6);
    if (mode == 1) items.front()->GetNavigation().SelectOnUp = selectable(7);
    // Each tab leads down to the first row and sideways to the other tab; the keyboard tab leads
    // up to entry 8 and the gamepad tab to entry 9.
    if (Engine::Selectable* keyboardTab = selectable(6).Get()) {
        Engine::Navigation& nav = keyboardTab->GetNavigation();
        nav.NavigationMode = Engine::Navigation::Mode::Explicit;
        nav.SelectOnDown = Engine::Ref<Engine::Selectable>(items.front());
        nav.SelectOnUp = selectable(8);
        nav.SelectOnRight = selectable(7);
    }
    if (Engine::Selectable* padTab = selectable(7).Get()) {
        Engine::Navigation& nav = padTab->GetNavigation();
        nav.NavigationMode = Engine::Navigation::Mode::Explicit;
        nav.SelectOnDown = Engine::Ref<Engine::Selectable>(items.front());
        nav.SelectOnUp = selectable(9);
        nav.SelectOnLeft = selectable(6);
    }
}

void InputRemapperUI::RemapAnInput(btnRempInfo* entry) {
    InputRemapper* remapper = InputRemapper::instance.Get();
    if (!entry || !remapper) return;
    // CaptureCancelled compares the focus with this object, so it must be the widget the player
    // pressed.
    remapper->currentSelectedButton = Engine::Ref<Engine::SceneObject>(&entry->GetSceneObject());
    remapper->currentInputSelected = entry->whichInput;
    remapper->currentSelectedMustBeAButton = entry->b_MustBeButton;
    const int mode = PlayerMode(remapper->currentSelectedPlayer);
    // Only the keyboard and gamepad pages capture: a request elsewhere would switch the menu's
    // navigation off with nothing to switch it on again.
    if (!entry->b_AllowRemap || (mode != 0 && mode != 1)) {
        InfoText(5, 0);
        UpdateInputUIText();
        return;
    }
    StartRoutine(RemapRequest(entry));
}

// Prepares the page and hands over to the capture for the player's mode. A request made while a
// capture runs ends here without effect, so two captures do not compete for the same press.
Engine::Routine InputRemapperUI::RemapRequest(btnRempInfo* entry) {
    InputRemapper* remapper = InputRemapper::instance.Get();
    if (!remapper || remapper->IsRemapInProcess) co_return;
    // Restores all labels first, so that the prompt written below is the only one on the page.
    UpdateInputUIText();
    const std::vector<btnRempInfo*> active = Entries(true);
    Engine::Debug::Log("arr: " + std::to_string(active.size()));
    // Puts the prompt, text 42, on the first active key or axis entry for this slot. Entries of
    // other types may carry the same whichInput number, hence the type test.
    for (btnRempInfo* e : active)
        if (e->whichInput == entry->whichInput && (e->whichType == 0 || e->whichType == 1)) {
            if (Engine::Transform* label = e->GetTransform().GetChild(1))
                if (auto* text = label->GetSceneObject().GetComponent<CurrentText>()) text->NewTextWithSpecificID(42, 0);
            break;
        }
    NavigationEvents(false);
    // Set before the capture starts, because CaptureCancelled reports nothing until this flag is
    // up.
    remapper->IsRemapInProcess = true;
    const int mode = PlayerMode(remapper->currentSelectedPlayer);
    // The capture is started on the remapper component, not on this page.
    if (mode == 0) remapper->StartRoutine(remapper->remapKeyboardInput());
    else if (mode == 1)
        remapper->StartRoutine(
            remapper->remapGamepadInput(entry->b_AllowsToHaveTheSameInputHasInput, entry->AllowsSameInputHasInput));
}

void InputRemapperUI::InfoText(int value, int value02) {
    // Without this the previous message's timer would run on and replace the new message with the
    // resting text too early.
    StopRoutine(feedback_);
    feedback_ = StartRoutine(FeedbackRoutine(value, value02));
}

// Shows a message for about two seconds, then the resting text. Value 0 is an axis given to a
// button-only slot, 1 a control in use, 2 a joystick key in a keyboard capture, 3 a cancel, 4 the
// wrong pad and 5 an entry that cannot be rebound. The value is the index into the table, so 3
// shows text 41.
Engine::Routine InputRemapperUI::FeedbackRoutine(int value, int value02) {
    static const int ids[] = {38, 39, 40, 41, 62, 64};
    lastFeedback = value;
    CurrentText* text = currentTextObjTxtFeedback.Get();
    if (value == 4) Show(text, 62, std::to_string(value02));
    else if (value >= 0 && value <= 5) Show(text, ids[value]);
    float t = 0.0f;
    while (t < 2.0f) {
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::deltaTime();
    }
    Show(currentTextObjTxtFeedback.Get(), 2);
}

void InputRemapperUI::Update() {
    displayConnectedGamepad(InputRemapper::instance ? InputRemapper::instance->currentSelectedPlayer : 0);
}

// Runs every frame, so plugging in a pad shows up at once. Pads are matched to players by
// position: with one pad connected, player 0 sees its name after text 174 and player 1 sees text
// 177. On device pages other than gamepad the resting text is shown.
void InputRemapperUI::displayConnectedGamepad(int player) {
    CurrentText* text = connectedGamepad.Get();
    if (!text) return;
    const std::vector<std::string> pads = Engine::Input::GetJoystickNames();
    if (currentDeviceSelected != 1) Show(text, 2);
    else if (player >= static_cast<int>(pads.size())) Show(text, 177);
    else Show(text, 174, pads[static_cast<std::size_t>(player)]);
}

void InputRemapperUI::ResetInput() {
    Engine::Debug::Log("Reset Inputs");
    if (InfoInputs* inputs = Tables()) inputs->ResetAllInputs();
    // The labels do not follow the tables by themselves, so they are redrawn after the reset.
    UpdateInputUIText();
}

void InputRemapperUI::ExitInputsMenu() {
    if (InfoInputs* inputs = Tables()) inputs->Bool_SaveAllInputs();
    ClearPageCustomPart();
}

void InputRemapperUI::IsRemapperEnabled(bool state) { bIsRemapperEnabled = state; }

// ---------------------------------------------------------------------------------------------
// btnRempInfo

void btnRempInfo::OnCreate() { Engine::MethodRegistry::Register("remapButton", &btnRempInfo::remapButton); }

void btnRempInfo::remapButton() {
    if (InputRemapperUI* page = InputRemapperUI::instance.Get()) page->RemapAnInput(this);
}

namespace {
// Looked up again on each use, because the selected player can change between calls. The pointer
// leads into the vector's storage and should not be kept beyond the call.
InfoInputs::ListOfInputs* CurrentPlayerTable() {
    InfoInputs* inputs = Tables();
    const int p = InputRemapper::instance ? InputRemapper::instance->currentSelectedPlayer : 0;
    if (!inputs || p < 0 || p >= static_cast<int>(inputs->ListOfInputsForEachPlayer.size())) return nullptr;
    return &inputs->ListOfInputsForEachPlayer[static_cast<std::size_t>(p)];
}
} // namespace

// Changes the selected player's table in memory; saving is left to the exit methods. An index
// outside the list is ignored, and the same holds for updateFloatValue.
void btnRempInfo::updateBoolValue(bool state) {
    if (auto* t = CurrentPlayerTable())
        if (whichBool >= 0 && whichBool < static_cast<int>(t->listOfBool.size()))
            t->listOfBool[static_cast<std::size_t>(whichBool)].b_State = state;
}

void btnRempInfo::updateFloatValue(float value) {
    if (auto* t = CurrentPlayerTable())
        if (whichFloat >= 0 && whichFloat < static_cast<int>(t->listOfFloat.size()))
            t->listOfFloat[static_cast<std::size_t>(whichFloat)]._Value = value;
}

// Type 0 gives the key's name and type 1 the axis name. Any other type, or a slot outside the
// table, gives an empty label. The stored axis direction is not part of the text.
std::string btnRempInfo::returnInputUsed() const {
    auto* t = CurrentPlayerTable();
    if (!t || whichInput < 0 || whichInput >= static_cast<int>(t->listOfButtons.size())) return {};
    const auto& slot = t->listOfButtons[static_cast<std::size_t>(whichInput)];
    if (whichType == 0) return std::string(Engine::KeyCodeName(slot._Keycode));
    if (whichType == 1) return slot._AxisName;
    return {};
}

bool btnRempInfo::returnInputBool() const {
    auto* t = CurrentPlayerTable();
    return t && whichBool >= 0 && whichBool < static_cast<int>(t->listOfBool.size()) &&
           t->listOfBool[static_cast<std::size_t>(whichBool)].b_State;
}

// Falls back to 0 when the index has no value, as returnInputBool falls back to false, so a
// refresh can set any widget without testing first.
float btnRempInfo::returnInputFloat() const {
    auto* t = CurrentPlayerTable();
    if (!t || whichFloat < 0 || whichFloat >= static_cast<int>(t->listOfFloat.size())) return 0.0f;
    return t->listOfFloat[static_cast<std::size_t>(whichFloat)]._Value;
}

// ---------------------------------------------------------------------------------------------
// buttonValidation

void buttonValidation::Start() {
    eventSystem = Engine::Ref<Engine::EventSystem>(GetComponent<Engine::EventSystem>());
    InfoInputs* inputs = Tables();
    if (!inputs) return;
    for (std::size_t p = 0; p < inputs->ListOfInputsForEachPlayer.size(); ++p) {
        InfoInputs::ButtonKey* slot = inputs->Slot(static_cast<int>(p), validationButtonID);
        if (!slot) continue;
        const int token = p == 0 ? slot->OnGetKeyDownReceived.Add([this] { PlayerOneValidation(); })
                                 : slot->OnGetKeyDownReceived.Add([this] { OtherPlayersValidation(); });
        tokens_.push_back({static_cast<int>(p), token});
    }
}

void buttonValidation::OnDestroy() {
    // Slots are looked up again with validationButtonID, so that field must keep its value from
    // Start until here or the callbacks would be sought in the wrong slot. If the tables are
    // already gone, only the tokens are dropped.
    InfoInputs* inputs = Tables();
    for (const Token& t : tokens_)
        if (InfoInputs::ButtonKey* slot = inputs ? inputs->Slot(t.player, validationButtonID) : nullptr)
            slot->OnGetKeyDownReceived.Remove(t.token);
    tokens_.clear();
}

namespace {
// Menu presses count only when the player info object exists, its check 0 passes and the loading
// canvas is not displayed.
bool MenuGate() {
    InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get();
    return gate && gate->returnCheckState(0) && !CanvasLoadingManager::Displayed();
}
} // namespace

// Clicks the focused button or flips the focused toggle, provided it is active in the hierarchy. A
// button takes precedence if the object has both, and other widgets are ignored.
void buttonValidation::PlayerOneValidation() {
    Engine::SceneObject* selected = eventSystem ? eventSystem->CurrentSelectedSceneObject() : nullptr;
    if (!MenuGate() || !selected) return;
    if (auto* button = selected->GetComponent<Engine::Button>()) {
        if (selected->ActiveInHierarchy()) button->OnClick().Invoke();
    } else if (auto* toggle = selected->GetComponent<Engine::Toggle>()) {
        if (selected->ActiveInHierarchy()) toggle->SetIsOn(!toggle->IsOn());
    }
}

void buttonValidation::OtherPlayersValidation() {
    Engine::SceneObject* selected = eventSystem ? eventSystem->CurrentSelectedSceneObject() : nullptr;
    InputRemapperUI* page = InputRemapperUI::instance.Get();
    // Players after the first may press menu widgets only while the remapping page exists and has
    // been enabled through IsRemapperEnabled.
    if (!MenuGate() || !selected || !page || !page->bIsRemapperEnabled) return;
    if (auto* button = selected->GetComponent<Engine::Button>()) button->OnClick().Invoke();
    else if (auto* toggle = selected->GetComponent<Engine::Toggle>()) toggle->SetIsOn(!toggle->IsOn());
}

} // namespace Arcade

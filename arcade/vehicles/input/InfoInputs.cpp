/*
 * Polls the buttons of the players once per frame and turns them into values, held states and
 * events. Update runs checkInputs, which stores the key or axis value and then goes through
 * CheckGetKeyDownAllController and checkSpecificInput down to PressedTest, where the press is
 * decided. Cars and menus read the results through the return methods. Bool_LoadAllInputs must run
 * before ResetAllInputs can restore anything, because it takes the snapshot of the defaults.
 * BuildSaveText and ApplySaveText share one item order and must change together.
 */
#include "arcade/vehicles/input/InfoInputs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/SaveManager.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/MethodRegistry.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<InfoInputs> InfoInputs::instance;

namespace {

// Looks at the first entry only: a list whose first object is null counts as unbound even if later
// entries are set.
bool HasBoundSource(const MethodList& list) { return !list.empty() && !list.front().obj.IsNull(); }

bool KeyHeld(Engine::KeyCode key) { return key != Engine::KeyCode::None && Engine::Input::GetKey(key); }

// Invariant form; the shortest text that reads back as the same float.
std::string FloatText(float v) {
    // The shortest form of a float, such as -1.1754944e-38, takes well under 32 characters.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Texts written on a device whose culture used a decimal comma read back too.
bool ParseFloat(std::string text, float& out) {
    // "0,5" becomes "0.5". The whole text must then be used up, so "0.5x" is refused and out keeps
    // its old value.
    for (char& c : text)
        if (c == ',') c = '.';
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
}

// Refuses trailing characters, a leading plus sign and numbers beyond the range of int; out is
// written only on success.
bool ParseInt(const std::string& text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
}

bool ParseBool(std::string text, bool& out) {
    // The cast matters: std::tolower is undefined for negative char values. Lowering the case lets
    // the "True" and "False" of BuildSaveText match.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") out = true;
    else if (text == "false") out = false;
    else return false;
    return true;
}

} // namespace

void InfoInputs::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("Bool_LoadAllInputs", &InfoInputs::Bool_LoadAllInputs);
    R::Register("Bool_SaveAllInputs", &InfoInputs::Bool_SaveAllInputs);
    R::Register("ResetAllInputs", &InfoInputs::ResetAllInputs);
}

// Both samples return 0, which is below the 0.2 press threshold, so a slot bound to them is not
// pressed by them.
void InfoInputsAssistant::OnCreate() {
    Engine::MethodRegistry::Register("MobileInputExample", &InfoInputsAssistant::MobileInputExample);
    Engine::MethodRegistry::Register("OtherInputExample", &InfoInputsAssistant::OtherInputExample);
}

void InfoInputs::OnCreate() {
    RegisterOperations();
    // The slots are read by the cars and menus in the same frame: poll first.
    Engine::ExecutionOrder::Set<InfoInputs>(-1000);
    ClaimOrRemove(instance, *this);
}

void InfoInputs::OnDestroy() {
    // Only the current holder clears the reference; destroying another InfoInputs leaves it
    // standing.
    if (instance.Get() == this) instance = nullptr;
}

void InfoInputs::Update() {
    // While paused, values and held states stay as the last poll left them. Direct calls to
    // checkSpecificInput still work and still fire events.
    if (!b_Pause) checkInputs();
}

InfoInputs::ButtonKey* InfoInputs::Slot(int playerID, int buttonID) {
    if (playerID < 0 || playerID >= static_cast<int>(ListOfInputsForEachPlayer.size())) return nullptr;
    auto& buttons = ListOfInputsForEachPlayer[static_cast<std::size_t>(playerID)].listOfButtons;
    if (buttonID < 0 || buttonID >= static_cast<int>(buttons.size())) return nullptr;
    // The pointer leads into a vector, so it is good only until that player's buttons or the
    // player list are resized.
    return &buttons[static_cast<std::size_t>(buttonID)];
}

const InfoInputs::ButtonKey* InfoInputs::Slot(int playerID, int buttonID) const {
    // The cast is sound because the other overload only looks the slot up and writes nothing.
    return const_cast<InfoInputs*>(this)->Slot(playerID, buttonID);
}

void InfoInputs::checkInputs() {
    for (std::size_t p = 0; p < ListOfInputsForEachPlayer.size(); ++p) {
        auto& buttons = ListOfInputsForEachPlayer[p].listOfButtons;
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            // Event handlers run inside this loop, so they must not resize the tables: buttons and
            // slot are references into them.
            ButtonKey& slot = buttons[b];
            // The key gives 1 or 0, then an axis beyond 0.2 either way replaces it with its sign
            // kept. With the key held and the axis at -0.7 the result is -0.7; at 0.1 it stays 1.
            // This must come before the press test, which may store a source's strength in the
            // same field.
            slot._AxisCurrentValue = KeyHeld(slot._Keycode) ? 1.0f : 0.0f;
            if (!slot._AxisName.empty()) {
                const float raw = Engine::Input::GetAxisRaw(slot._AxisName);
                if (std::fabs(raw) > 0.2f) slot._AxisCurrentValue = raw;
            }
            CheckGetKeyDownAllController(static_cast<int>(p), static_cast<int>(b));
        }
    }
}

bool InfoInputs::PressedTest(ButtonKey& slot) {
    const bool held = KeyHeld(slot._Keycode);
    const float raw = slot._AxisName.empty() ? 0.0f : Engine::Input::GetAxisRaw(slot._AxisName);
    // With the key up, an axis that is not exactly 0 decides alone and the method lists are not
    // asked. For direction 1, a raw value of 0.5 is a press, while 0.1 and -0.5 are not. Direction
    // 0 accepts any deflection.
    if (!slot._AxisName.empty() && !held && raw != 0.0f) {
        switch (slot._AxisPositiveOrNegative) {
        case 1: return raw > 0.2f;
        case -1: return raw < -0.2f;
        case 0: return true;
        default: return false;
        }
    }
    if (held) return true;
    float value = 0.0f;
    bool fromSource = false;
    if (HasBoundSource(slot.methodsListMobile)) {
        value = callMethods.Call_A_Method_Only_Float(slot.methodsListMobile, 0.0f);
        fromSource = true;
    }
    // The second source is asked only if the first did not pass the threshold, and its answer
    // replaces the first: 0.1 then 0.6 gives 0.6. Written as a negation, the test also moves on
    // when the first value is NaN.
    if (!(value > 0.2f) && HasBoundSource(slot.methodsListOther)) {
        value = callMethods.Call_A_Method_Only_Float(slot.methodsListOther, 0.0f);
        fromSource = true;
    }
    const bool pressed = value > 0.2f;
    // A touch press carries its own strength: without it a touch-driven car would never move.
    if (pressed && fromSource) slot._AxisCurrentValue = value;
    return pressed;
}

// Fires one of two level events on each call, not on changes. The frame poll already calls it for
// each slot, so a further call in the same frame fires the event again.
bool InfoInputs::checkSpecificInput(int playerID, int buttonID) {
    ButtonKey* slot = Slot(playerID, buttonID);
    if (!slot) return false;
    const bool pressed = PressedTest(*slot);
    if (pressed) slot->OnGetKeyReceived.Invoke();
    else slot->OnGetKeyReleasedReceived.Invoke();
    return pressed;
}

// Returns true for the moment of pressing, not for holding. A key held for three polls gives true,
// false, false with one down event, and its release gives one up event and false.
bool InfoInputs::CheckGetKeyDownAllController(int playerID, int buttonID) {
    ButtonKey* slot = Slot(playerID, buttonID);
    if (!slot) return false;
    const bool pressed = checkSpecificInput(playerID, buttonID);
    if (pressed && !slot->b_GetKeyDown) {
        // A later player sharing the key gets true, but no held state and no down event; since the
        // held state stays false, no up event follows either.
        if (playerID != 0 && CheckIfAnOtherPlayerUseTheSameKeyboardButton(playerID, buttonID)) return true;
        slot->b_GetKeyDown = true;
        slot->OnGetKeyDownReceived.Invoke();
        return true;
    }
    if (!pressed && slot->b_GetKeyDown) {
        slot->b_GetKeyDown = false;
        slot->OnGetKeyUpReceived.Invoke();
    }
    return false;
}

// Stops at the first player who presses, so later players' events do not fire in this call.
bool InfoInputs::checkSpecificInputAllPlayers(int buttonID) {
    for (std::size_t p = 0; p < ListOfInputsForEachPlayer.size(); ++p)
        if (checkSpecificInput(static_cast<int>(p), buttonID)) return true;
    return false;
}

bool InfoInputs::CheckIfAnOtherPlayerUseTheSameKeyboardButton(int playerID, int buttonID) const {
    if (playerID < 0 || playerID >= static_cast<int>(ListOfInputsForEachPlayer.size())) return false;
    // Sharing matters only while this player is in mode 0, the keyboard. Just the same button
    // number is compared, so one key used for two different buttons is not reported.
    if (ListOfInputsForEachPlayer[static_cast<std::size_t>(playerID)].currentSelectedInputMode != 0) return false;
    const ButtonKey* mine = Slot(playerID, buttonID);
    // Slots without a key share nothing.
    if (!mine || mine->_Keycode == Engine::KeyCode::None) return false;
    for (std::size_t p = 0; p < ListOfInputsForEachPlayer.size(); ++p) {
        if (static_cast<int>(p) == playerID) continue;
        const ButtonKey* other = Slot(static_cast<int>(p), buttonID);
        if (other && other->_Keycode == mine->_Keycode) return true;
    }
    return false;
}

std::string InfoInputs::returnAxisName(int playerID, int axisID) const {
    const ButtonKey* s = Slot(playerID, axisID);
    return s ? s->_AxisName : std::string();
}

float InfoInputs::returnAxisValue(int playerID, int axisID) const {
    const ButtonKey* s = Slot(playerID, axisID);
    // The value keeps the sign of the axis, so a slot driven towards the negative side reads below
    // 0.
    return s ? s->_AxisCurrentValue : 0.0f;
}

bool InfoInputs::returnIsPressedValue(int playerID, int buttonID) const {
    const ButtonKey* s = Slot(playerID, buttonID);
    return s && s->b_GetKeyDown;
}

Engine::KeyCode InfoInputs::ReturnInputKeyCode(int playerID, int buttonID) const {
    const ButtonKey* s = Slot(playerID, buttonID);
    // None is also the answer for a slot without a key; the log line tells the two cases apart.
    if (!s) {
        Engine::Debug::Log("Keycode doesn't exist");
        return Engine::KeyCode::None;
    }
    return s->_Keycode;
}

// One player with one button (no key, no axis, direction 1), one float of 0.5 and one true bool
// gives "0:None::1:0.5:True:". No counts are written, so the tables must have the same sizes when
// the text is read, and axis names must not contain a colon.
std::string InfoInputs::BuildSaveText() const {
    std::string text;
    auto item = [&text](const std::string& s) {
        text += s;
        text += ':';
    };
    for (const ListOfInputs& p : ListOfInputsForEachPlayer) {
        item(std::to_string(p.currentSelectedInputMode));
        for (const ButtonKey& b : p.listOfButtons) item(std::string(Engine::KeyCodeName(b._Keycode)));
        for (const ButtonKey& b : p.listOfButtons) item(b._AxisName);
        for (const ButtonKey& b : p.listOfButtons) item(std::to_string(b._AxisPositiveOrNegative));
        for (const floatPlayer& f : p.listOfFloat) item(FloatText(f._Value));
        for (const BoolPlayer& v : p.listOfBool) item(v.b_State ? "True" : "False");
    }
    return text;
}

void InfoInputs::ApplySaveText(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // Runs one step past the end to collect the last piece. A text ending in a colon therefore
    // yields one extra empty item, which is left over when the tables match.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ':') {
            items.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    std::size_t cursor = 0;
    int refused = 0;
    // The cursor moves on even if the item is then refused, which keeps the later items in line
    // with their fields.
    auto next = [&](std::string& out) {
        if (cursor >= items.size()) return false;
        out = items[cursor++];
        return true;
    };
    std::string s;
    for (ListOfInputs& p : ListOfInputsForEachPlayer) {
        if (next(s) && !ParseInt(s, p.currentSelectedInputMode)) ++refused;
        for (ButtonKey& b : p.listOfButtons) {
            if (!next(s)) break;
            const Engine::KeyCode key = Engine::KeyCodeFromName(s);
            // None can mean an unknown name or a slot saved without a key, so the text itself is
            // checked before the key is cleared.
            if (key != Engine::KeyCode::None || s == "None") b._Keycode = key;
            else ++refused;
        }
        for (ButtonKey& b : p.listOfButtons)
            if (next(s)) b._AxisName = s;
        for (ButtonKey& b : p.listOfButtons)
            if (next(s) && !ParseInt(s, b._AxisPositiveOrNegative)) ++refused;
        for (floatPlayer& f : p.listOfFloat)
            if (next(s) && !ParseFloat(s, f._Value)) ++refused;
        for (BoolPlayer& v : p.listOfBool)
            if (next(s) && !ParseBool(s, v.b_State)) ++refused;
    }
    if (refused > 0)
        Engine::Debug::LogWarning("[InfoInputs] " + std::to_string(refused) +
                                  " saved input items did not read; their defaults stay");
}

bool InfoInputs::Bool_LoadAllInputs() {
    // The snapshot must be taken before the saved text is applied, or the player's own settings
    // would become the defaults. Fields are copied one by one, leaving out method lists and event
    // subscribers. Float and bool names stay empty because a reset reads only their values.
    for (const ListOfInputs& p : ListOfInputsForEachPlayer) {
        ListOfInputs copy;
        for (const ButtonKey& b : p.listOfButtons) {
            ButtonKey k;
            k._Names = b._Names;
            k._Image = b._Image;
            k._Keycode = b._Keycode;
            k._AxisName = b._AxisName;
            k.bUseAxisDirection = b.bUseAxisDirection;
            k._AxisPositiveOrNegative = b._AxisPositiveOrNegative;
            k.b_GetKeyDown = b.b_GetKeyDown;
            k._AxisCurrentValue = b._AxisCurrentValue;
            copy.listOfButtons.push_back(std::move(k));
        }
        for (const floatPlayer& f : p.listOfFloat) copy.listOfFloat.push_back({{}, f._Value});
        for (const BoolPlayer& v : p.listOfBool) copy.listOfBool.push_back({{}, v.b_State});
        ListOfInputsForEachPlayerReminder.push_back(std::move(copy));
    }
    // Without a save manager or a saved text the current values stay, and the method still returns
    // true.
    const std::string text = SaveManager::instance ? SaveManager::instance->LoadDAT(SaveName) : std::string();
    if (!text.empty()) ApplySaveText(text);
    return true;
}

bool InfoInputs::Bool_SaveAllInputs() {
    if (!SaveManager::instance) {
        Engine::Debug::LogWarning("[InfoInputs] No save manager in the scene; the inputs are not saved");
        return false;
    }
    return SaveManager::instance->saveAndReturnTrueAFterSaveProcess(BuildSaveText(), SaveName);
}

Engine::Routine InfoInputs::WaitRoutine() {
    b_Pause = true;
    co_await Engine::Wait::Seconds(0.25f);
    b_Pause = false;
}

void InfoInputs::ResetAllInputs() {
    // Set here as well as in the routine, so polling is off whether or not the routine's first
    // step runs at once.
    b_Pause = true;
    StartRoutine(WaitRoutine());
    // The shorter list sets the limit: before any load the snapshot is empty and nothing is
    // restored.
    for (std::size_t p = 0; p < ListOfInputsForEachPlayer.size() && p < ListOfInputsForEachPlayerReminder.size(); ++p) {
        ListOfInputs& live = ListOfInputsForEachPlayer[p];
        const ListOfInputs& snap = ListOfInputsForEachPlayerReminder[p];
        for (std::size_t b = 0; b < live.listOfButtons.size() && b < snap.listOfButtons.size(); ++b) {
            ButtonKey& k = live.listOfButtons[b];
            const ButtonKey& s = snap.listOfButtons[b];
            // Assigning single fields keeps the live slot's subscribers and method lists, which
            // the snapshot does not hold; copying the whole slot would wipe them.
            k._Names = s._Names;
            k._Image = s._Image;
            k._Keycode = s._Keycode;
            k._AxisName = s._AxisName;
            k.bUseAxisDirection = s.bUseAxisDirection;
            k._AxisPositiveOrNegative = s._AxisPositiveOrNegative;
            // Written directly, so no up or down event fires for this change.
            k.b_GetKeyDown = s.b_GetKeyDown;
            k._AxisCurrentValue = s._AxisCurrentValue;
        }
        for (std::size_t i = 0; i < live.listOfFloat.size() && i < snap.listOfFloat.size(); ++i)
            live.listOfFloat[i]._Value = snap.listOfFloat[i]._Value;
        for (std::size_t i = 0; i < live.listOfBool.size() && i < snap.listOfBool.size(); ++i)
            live.listOfBool[i].b_State = snap.listOfBool[i].b_State;
    }
}

} // namespace Arcade

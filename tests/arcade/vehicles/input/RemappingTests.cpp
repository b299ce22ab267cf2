// The remapping page's captures and refusals, the device tabs, menu validation and the small
// menu-input components.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/MenuInput.h"
#include "arcade/vehicles/input/Remapping.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::KeyCode;

// Builds the remapping page by hand with two keyboard players on the eleven-slot layout. The event
// system, its holder and the navigation axes share one object, to which some tests also add the
// validation component.
struct Page {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::InputSource input{world.Loop()};
    SaveManager& store = world.CreateObject("Saves").AddComponent<SaveManager>();
    InfoInputs& inputs = world.CreateObject("Inputs").AddComponent<InfoInputs>();
    Engine::SceneObject& ui = world.CreateObject("EventSystem");
    Engine::EventSystem& events = ui.AddComponent<Engine::EventSystem>();
    KQ_EventSystem& holder = ui.AddComponent<KQ_EventSystem>();
    Engine::NavigationAxes& axes = ui.AddComponent<Engine::NavigationAxes>();
    InputRemapper& remapper = world.CreateObject("Remapper").AddComponent<InputRemapper>();
    InputRemapperUI& page = world.CreateObject("Page").AddComponent<InputRemapperUI>();
    Engine::SceneObject& content = world.CreateObject("Content");

    Page() {
        const KeyCode keys[2][11] = {
            {KeyCode::Escape, KeyCode::Return, KeyCode::P, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
             KeyCode::DownArrow, KeyCode::R, KeyCode::Space, KeyCode::V, KeyCode::N},
            {KeyCode::Backspace, KeyCode::Tab, KeyCode::O, KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S, KeyCode::F,
             KeyCode::LeftShift, KeyCode::B, KeyCode::M}};
        // A slot's index is its place in the row, so slot 1 is the validation key (Return, Tab)
        // and slot 3 is left (LeftArrow, A).
        for (const auto& row : keys) {
            InfoInputs::ListOfInputs p;
            for (KeyCode k : row) {
                InfoInputs::ButtonKey b;
                b._Keycode = k;
                p.listOfButtons.push_back(std::move(b));
            }
            inputs.ListOfInputsForEachPlayer.push_back(std::move(p));
        }
        // The references are wired by hand and a frame is stepped only after that, so the
        // components first run with all of them set.
        holder.eventSystem = Engine::Ref<Engine::EventSystem>(&events);
        holder.standaloneInputModule = Engine::Ref<Engine::NavigationAxes>(&axes);
        page.objContent = Engine::Ref<Engine::SceneObject>(&content);
        input.SetJoystickNames({"Pad One", "Pad Two"});
        world.StepFrame();
    }
    // An entry of the page: row > cell > entry (icon, label).
    btnRempInfo& Entry(int device, int type, int slot) {
        Engine::SceneObject& row = world.CreateObject("Row");
        row.GetTransform().SetParent(&content.GetTransform());
        Engine::SceneObject& cell = world.CreateObject("Cell");
        cell.GetTransform().SetParent(&row.GetTransform());
        Engine::SceneObject& entry = world.CreateObject("Entry" + std::to_string(slot));
        entry.GetTransform().SetParent(&cell.GetTransform());
        entry.AddComponent<Engine::Button>();
        for (const char* child : {"Icon", "Label"}) world.CreateObject(child).GetTransform().SetParent(&entry.GetTransform());
        auto& info = entry.AddComponent<btnRempInfo>();
        // These three numbers tie the entry to a device tab, an input type and a slot of the
        // selected player's table; the tests compare that same slot afterwards.
        info.whichDevice = device;
        info.whichType = type;
        info.whichInput = slot;
        return info;
    }
    // Asks for a remap of `entry` with the entry selected, then feeds `feed` and runs the capture.
    template <typename Feed>
    void Remap(btnRempInfo& entry, Feed&& feed) {
        events.SetSelectedSceneObject(&entry.GetSceneObject());
        entry.remapButton();
        // The frame between the request and the input matters: input already down when a capture
        // opens is not taken as its answer.
        world.StepFrame();
        feed();
        world.StepSeconds(0.5);
    }
    InfoInputs::ButtonKey& Slot(int p, int b) { return *inputs.Slot(p, b); }
};

// In the keyboard cases -1 means the key was bound, 1 that it is already in use, 2 that it belongs
// to a gamepad and 3 that a mouse click ended the capture. In the refused cases slot 3 keeps
// LeftArrow.
TEST(InputRemapping, KeyboardCaptureBindsANewKeyAndRefusesTheOthers) {
    struct Case {
        const char* name;
        KeyCode press;
        int mouse;
        int feedback;
        KeyCode bound;
    };
    // The slot's own key counts as already in use, just like A, which is player two's key for the
    // same slot.
    const Case cases[] = {
        {"a free key", KeyCode::F5, -1, -1, KeyCode::F5},
        {"the slot's own key", KeyCode::LeftArrow, -1, 1, KeyCode::LeftArrow},
        {"another player's key", KeyCode::A, -1, 1, KeyCode::LeftArrow},
        {"a gamepad key", KeyCode::Joystick1Button2, -1, 2, KeyCode::LeftArrow},
        {"a mouse click", KeyCode::None, 0, 3, KeyCode::LeftArrow},
    };
    for (const Case& c : cases) {
        Page p;
        auto& entry = p.Entry(0, 0, 3);
        p.Remap(entry, [&] {
            // Navigation must be off during the capture, or the pressed key could also move the
            // selection.
            EXPECT_TRUE(p.remapper.IsRemapInProcess) << c.name;
            EXPECT_FALSE(p.events.navigationEventsEnabled) << c.name;
            // None and -1 mean that the case uses no key or no mouse button.
            if (c.press != KeyCode::None) p.input.PressKey(c.press);
            if (c.mouse >= 0) p.input.PressMouseButton(c.mouse);
        });
        EXPECT_EQ(p.page.lastFeedback, c.feedback) << c.name;
        EXPECT_EQ(p.Slot(0, 3)._Keycode, c.bound) << c.name;
        // The capture has to close and give navigation back after a refusal as well as after a
        // binding.
        EXPECT_FALSE(p.remapper.IsRemapInProcess) << c.name;
        EXPECT_FALSE(p.remapper.b_WaitForInputs) << c.name;
        EXPECT_TRUE(p.events.navigationEventsEnabled) << c.name;
    }
}

// A pad capture stores the input's name in the slot's axis field, for buttons as well as sticks,
// and keeps the direction of a stick as the sign.
TEST(InputRemapping, GamepadCaptureByPadButtonsAxesAndSharing) {
    struct Case {
        const char* name;
        int player;
        bool mustBeButton;
        bool sharing;
        const char* input;
        // Used for axes only; a button case is simply pressed by name.
        float value;
        int feedback;
        // The slot starts without an axis name, so an empty string here means that nothing was
        // bound.
        std::string bound;
        int sign;
    };
    // Slot 9 holds Axis4 and slot 6 holds Axis3, and the entry is paired with slot 6. Axis4 is
    // therefore refused with 1 even when sharing is allowed, while Axis3 is accepted and then
    // belongs to slots 5 and 6. Feedback 0 refuses a stick where a button is required, and 4
    // refuses another player's pad.
    const Case cases[] = {
        {"player two on pad one", 1, false, false, "Joystick1Button0", 1.0f, 4, "", 1},
        {"a stick for a button entry", 0, true, false, "Joystick1Axis1", 1.0f, 0, "", 1},
        {"a stick pushed negative", 0, false, false, "Joystick1Axis1", -1.0f, -1, "Joystick1Axis1", -1},
        {"a pad button", 0, true, false, "Joystick1Button5", 1.0f, -1, "Joystick1Button5", 1},
        {"bound elsewhere", 0, false, false, "Joystick1Axis4", 1.0f, 1, "", 1},
        {"bound elsewhere, sharing allowed but not paired", 0, false, true, "Joystick1Axis4", 1.0f, 1, "", 1},
        {"paired with sharing allowed", 0, false, true, "Joystick1Axis3", 1.0f, -1, "Joystick1Axis3", 1},
    };
    for (const Case& c : cases) {
        Page p;
        p.Slot(0, 9)._AxisName = "Joystick1Axis4";
        p.Slot(0, 6)._AxisName = "Joystick1Axis3"; // the paired slot
        p.inputs.ListOfInputsForEachPlayer[static_cast<std::size_t>(c.player)].currentSelectedInputMode = 1;
        // The remapper writes to the table of this player, so it has to match the player whose
        // mode was just set to gamepad.
        p.remapper.currentSelectedPlayer = c.player;
        auto& entry = p.Entry(1, 1, 5);
        entry.b_MustBeButton = c.mustBeButton;
        entry.b_AllowsToHaveTheSameInputHasInput = c.sharing;
        entry.AllowsSameInputHasInput = 6;
        p.Remap(entry, [&] {
            // The input's name decides how it is fed: one that contains Button is pressed as a
            // key, the others are set as an axis.
            if (std::string(c.input).find("Button") != std::string::npos) p.input.PressKey(c.input);
            else p.input.SetAxis(c.input, c.value);
        });
        EXPECT_EQ(p.page.lastFeedback, c.feedback) << c.name;
        EXPECT_EQ(p.Slot(c.player, 5)._AxisName, c.bound) << c.name;
        if (!c.bound.empty()) {
            // The sign is compared only after a successful binding, because a refused input has no
            // direction to store.
            EXPECT_EQ(p.Slot(c.player, 5)._AxisPositiveOrNegative, c.sign) << c.name;
        }
    }
}

TEST(InputRemapping, ATriggerShortOfFullIsNotCapturedAndTheBackSlotCancels) {
    Page p;
    p.inputs.ListOfInputsForEachPlayer[0].currentSelectedInputMode = 1;
    auto& entry = p.Entry(1, 1, 5);
    // At 0.8 the axis is left alone and the capture stays open, so after the half second the
    // remapper still waits.
    p.Remap(entry, [&] { p.input.SetAxis("Joystick1Axis9", 0.8f); });
    EXPECT_TRUE(p.remapper.b_WaitForInputs) << "still waiting";
    // The keyboard's back key ends the capture although the player is in gamepad mode. The axis is
    // still at 0.8 and must not be bound on the way out.
    p.input.PressKey(KeyCode::Escape); // slot 0 of player one: back
    p.world.StepSeconds(0.5);
    // The same feedback as for a mouse click in a keyboard capture.
    EXPECT_EQ(p.page.lastFeedback, 3);
    EXPECT_FALSE(p.remapper.b_WaitForInputs);
    EXPECT_TRUE(p.Slot(0, 5)._AxisName.empty());
}

// A refused request has to leave the remapper idle and navigation on; otherwise the menu could no
// longer be moved through by keys.
TEST(InputRemapping, RequestsOnTheMobileAndOtherPagesAreRefusedWithoutLockingTheMenu) {
    for (const int mode : {2, 3}) {
        Page p;
        p.inputs.ListOfInputsForEachPlayer[0].currentSelectedInputMode = mode;
        auto& entry = p.Entry(mode, 0, 3);
        // Feeds nothing, because the refusal comes from the request itself.
        p.Remap(entry, [] {});
        EXPECT_EQ(p.page.lastFeedback, 5) << mode;
        EXPECT_FALSE(p.remapper.IsRemapInProcess) << mode;
        EXPECT_TRUE(p.events.navigationEventsEnabled) << mode;
    }
    Page p;
    auto& locked = p.Entry(0, 0, 3);
    locked.b_AllowRemap = false;
    // F6 is bound to no slot, so without the lock it would be an acceptable key; that slot 3 stays
    // unchanged is due to b_AllowRemap alone.
    p.Remap(locked, [&] { p.input.PressKey(KeyCode::F6); });
    EXPECT_EQ(p.page.lastFeedback, 5);
    EXPECT_EQ(p.Slot(0, 3)._Keycode, KeyCode::LeftArrow);
}

TEST(InputRemapping, TheGamepadTabSetsTheDeviceAndLeavingThePageSavesIt) {
    Page p;
    auto& keyboardEntry = p.Entry(0, 0, 3);
    auto& padEntry = p.Entry(1, 1, 3);
    // The player is chosen first because the tab writes the input mode into the selected player's
    // table.
    p.page.SelectPlayer(1);
    p.page.SelectKeyboardGamepadMobileOther(1);
    EXPECT_EQ(p.inputs.ListOfInputsForEachPlayer[1].currentSelectedInputMode, 1);
    // The tab shows only the entries whose whichDevice matches it: the one for device 0 is hidden
    // and the one for device 1 appears.
    EXPECT_FALSE(keyboardEntry.GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(padEntry.GetSceneObject().ActiveInHierarchy());
    // On the gamepad tab the entry reports the axis name, not the key, and player two's slot 3 has
    // none yet.
    EXPECT_EQ(padEntry.returnInputUsed(), "");
    p.page.ExitInputsMenu();
    EXPECT_EQ(p.store.LoadDAT("GP"), p.inputs.BuildSaveText());
    // Player two's mode is written just before the first key, so this piece is found only if the
    // mode was saved as 1; with mode 0 the text would hold :0:Backspace: instead.
    EXPECT_NE(p.store.LoadDAT("GP").find(":1:Backspace:"), std::string::npos);
    p.remapper.EventSytemAllowAllPlayersUsingAxisNavigation();
    // Switching the navigation between all players and player one alone is done by exchanging the
    // axis names on the navigation component.
    EXPECT_EQ(p.axes.horizontalAxisName, "KQHorizontalRemap");
    p.remapper.EventSytemAllowOnlyPlayerOneUsingAxisNavigation();
    EXPECT_EQ(p.axes.verticalAxisName, "KQVertical");
}

// The press that opens a capture is not its answer: the validation key clicking the entry, and a
// gamepad button held down when the pad's capture opens.
TEST(InputRemapping, ThePressThatOpensACaptureIsNotCaptured) {
    {
        Page p;
        auto& gate = p.world.CreateObject("Gate").AddComponent<InfoPlayerKQ>();
        // The gate is opened by hand so that the validation key can click the selected entry.
        gate.b_IsPageCustomPartInProcess = false;
        p.ui.AddComponent<buttonValidation>();
        auto& entry = p.Entry(0, 0, 3);
        // The button's click asks for the remap, so the capture is opened here by a real key press
        // and not by a direct call as in Remap.
        entry.GetComponent<Engine::Button>()->OnClick().AddListener([&entry] { entry.remapButton(); });
        p.events.SetSelectedSceneObject(&entry.GetSceneObject());
        p.world.StepFrame();
        p.input.PressKey(KeyCode::Return); // player one's validation slot opens the capture
        // Return stays down for several frames while the capture is open. It is slot 1's key, so
        // taking it as the answer would end the capture with a refusal.
        p.world.StepFrames(3);
        EXPECT_TRUE(p.remapper.IsRemapInProcess);
        EXPECT_EQ(p.Slot(0, 3)._Keycode, KeyCode::LeftArrow);
        p.input.ReleaseKey(KeyCode::Return);
        // A frame with the key up separates the opening press from F5, the actual answer.
        p.world.StepFrame();
        p.input.PressKey(KeyCode::F5);
        p.world.StepSeconds(0.5);
        EXPECT_EQ(p.page.lastFeedback, -1);
        EXPECT_EQ(p.Slot(0, 3)._Keycode, KeyCode::F5);
    }
    {
        Page p;
        p.inputs.ListOfInputsForEachPlayer[0].currentSelectedInputMode = 1;
        auto& entry = p.Entry(1, 0, 3);
        p.input.PressKey("Joystick1Button0"); // still held from the press that opened the page's entry
        p.Remap(entry, [&] {
            EXPECT_TRUE(p.remapper.IsRemapInProcess);
            p.input.ReleaseKey("Joystick1Button0");
            // Lets the remapper see the held button released before another one goes down, so that
            // Button3 counts as a new press.
            p.world.StepFrame();
            p.input.PressKey("Joystick1Button3");
        });
        EXPECT_EQ(p.Slot(0, 3)._AxisName, "Joystick1Button3");
    }
}

// A click follows the press edge of the validation slot, and player two's slot counts only while
// the remapper is enabled.
TEST(MenuValidation, TheValidationSlotClicksTheSelectedWidget) {
    Page p;
    auto& gate = p.world.CreateObject("Gate").AddComponent<InfoPlayerKQ>();
    gate.b_IsPageCustomPartInProcess = false;
    auto& validation = p.ui.AddComponent<buttonValidation>();
    (void)validation;
    Engine::SceneObject& play = p.world.CreateObject("Play");
    int clicks = 0;
    play.AddComponent<Engine::Button>().OnClick().AddListener([&] { ++clicks; });
    p.events.SetSelectedSceneObject(&play);
    p.world.StepFrame();
    p.input.PressKey(KeyCode::Return); // player one's validation slot
    p.world.StepFrames(3);
    // Return was held for three frames and still gives one click.
    EXPECT_EQ(clicks, 1);
    p.input.PressKey(KeyCode::Tab); // player two's, while the remapper is off
    p.world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    p.page.IsRemapperEnabled(true);
    // Tab is still down from the refused attempt, so it has to be released for a frame before it
    // can give a new press edge.
    p.input.ReleaseKey(KeyCode::Tab);
    p.world.StepFrame();
    p.input.PressKey(KeyCode::Tab);
    p.world.StepFrames(2);
    EXPECT_EQ(clicks, 2);
}

// Checks that each of the four slot events reaches the example's log, then that the first event
// system holder stays the only one.
TEST(MenuInputComponents, TheExampleLogsTheLeftSlotAndASecondHolderRemovesItself) {
    Page p;
    p.world.CreateObject("Example").AddComponent<InputExample>();
    // With no key down the slot is idle, and idle frames already fire the released event.
    p.world.StepFrames(2);
    EXPECT_TRUE(p.world.Log().Has(Engine::LogType::Info, "Left: OnGetKeyReleasedReceived"));
    p.input.PressKey(KeyCode::LeftArrow);
    p.world.StepFrames(2);
    EXPECT_TRUE(p.world.Log().Has(Engine::LogType::Info, "Left: OnGetKeyDownReceived"));
    EXPECT_TRUE(p.world.Log().Has(Engine::LogType::Info, "Left: OnGetKeyReceived"));
    p.input.ReleaseKey(KeyCode::LeftArrow);
    p.world.StepFrame();
    EXPECT_TRUE(p.world.Log().Has(Engine::LogType::Info, "Left: OnGetKeyUpReceived"));

    Engine::SceneObject& second = p.world.CreateObject("Second");
    second.AddComponent<KQ_EventSystem>();
    // The duplicate is gone after this frame, together with its scene object, while the instance
    // still points at the page's holder.
    p.world.StepFrame();
    EXPECT_EQ(KQ_EventSystem::instance.Get(), &p.holder);
    EXPECT_EQ(Engine::SceneObject::Find("Second"), nullptr);

    auto& mouse = p.world.CreateObject("Mouse").AddComponent<MouseManager>();
    mouse.CusrorVisibility(false);
    EXPECT_FALSE(Engine::Input::CursorVisible());
    // The cursor state is read through a static call and doesn't belong to this page, so it is
    // turned back on for whatever runs next.
    mouse.CusrorVisibility(true);
}

} // namespace
} // namespace Arcade::Testing

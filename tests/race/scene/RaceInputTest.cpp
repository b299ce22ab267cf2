/*
 * Checks how engine input and touch controls are merged into one answer per player and action, and
 * how the touch controls produce their values. InputRig joins the input service to a touch source,
 * and the controls manager applies a layout in the first frame, after which the touch axes can be
 * queried. Engine values need a frame to become current, while touch fields are read as they
 * stand, so the tests set the former before StepFrame and the latter after it. The button, axis
 * and wheel tests run without the service and follow values over frames of chosen length.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSource.h"
#include "engine/io/Preferences.h"
#include "engine/ui/PointerEvents.h"
#include "race/scene/MobileControlsManager.h"
#include "race/scene/MobileInputManager.h"
#include "race/scene/MobileSteeringWheel.h"
#include "race/scene/MobileTouchAxis.h"
#include "race/scene/MobileTouchButton.h"
#include "race/scene/StandardInputManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// An input service with its touch source and one touch layout holding a Steer and a Throttle control.
struct InputRig {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::InputSource source{world.Loop()};
    StandardInputManager* manager = nullptr;
    MobileInputManager* touch = nullptr;
    MobileControlsManager* controls = nullptr;
    MobileTouchAxis* steer = nullptr;
    MobileTouchAxis* throttle = nullptr;
    Engine::SceneObject* gears = nullptr;

    explicit InputRig(std::string prefix = {}, int players = 1) {
        auto& service = world.CreateObject("Input");
        // The action names are built on activation, so the prefix and the number of players have
        // to be set while the object is inactive.
        service.SetActive(false);
        manager = &service.AddComponent<StandardInputManager>();
        manager->_playerAxisPrefix = std::move(prefix);
        manager->_maxNumberOfPlayers = players;
        touch = &service.AddComponent<MobileInputManager>();
        touch->_maxNumberOfPlayers = players;
        service.SetActive(true);

        auto& controlsObject = world.CreateObject("Controls");
        controls = &controlsObject.AddComponent<MobileControlsManager>();
        auto& layout = world.CreateObject("Touch Layout");
        layout.GetTransform().SetParent(&controlsObject.GetTransform());
        // The layout starts hidden, so finding it shown later proves that the controls manager
        // applied it.
        layout.SetActive(false);
        auto& steerObject = world.CreateObject("Steer");
        steerObject.GetTransform().SetParent(&layout.GetTransform());
        steer = &steerObject.AddComponent<MobileTouchAxis>();
        steer->action = InputAction::Steer;
        // No buttons are attached; the tests write the axis value themselves.
        steer->externalInput = true;
        auto& throttleObject = world.CreateObject("Throttle");
        throttleObject.GetTransform().SetParent(&layout.GetTransform());
        // The action is not set here because Throttle is what the axis starts with; the button
        // test queries it under that action.
        throttle = &throttleObject.AddComponent<MobileTouchAxis>();
        throttle->externalInput = true;
        gears = &world.CreateObject("Gears");
        gears->SetActive(false);
        controls->touchSteerLayout = &layout;
        controls->manualTransmissionControls = gears;
    }
};

} // namespace

TEST(RaceInput, TheStrongerOfEngineAndTouchAxisWinsATieKeepsTheEngine) {
    // Strength is the distance from zero, and the winner keeps its sign: -0.8 beats 0.3, but 0.1
    // loses to -0.2. At 0.5 against -0.5 the engine value stays.
    struct Case {
        float engine, touch, expected;
    } cases[] = {{0.3f, -0.8f, -0.8f}, {0.5f, -0.5f, 0.5f}, {-0.2f, 0.1f, -0.2f}, {0.0f, 1.0f, 1.0f}};
    InputRig rig;
    rig.world.StepFrame();
    ASSERT_EQ(InputManager::instance(), rig.manager);
    for (const Case& c : cases) {
        rig.source.SetAxis("Steer", c.engine);
        rig.world.StepFrame();
        // Written after the frame and read before the next one, so no update comes between.
        rig.steer->inputValue = c.touch;
        EXPECT_FLOAT_EQ(rig.manager->GetAxis(0, InputAction::Steer), c.expected) << c.engine << " vs " << c.touch;
    }
}

TEST(RaceInput, ADisabledTouchSourceIsIgnored) {
    InputRig rig;
    rig.world.StepFrame();
    rig.source.SetAxis("Steer", 0.25f);
    rig.world.StepFrame();
    // By strength -1 would beat 0.25, so reading 0.25 below shows that the touch source was left
    // out and did not merely lose.
    rig.steer->inputValue = -1.0f;
    rig.steer->buttonHeld = true;
    rig.touch->setIsEnabled(false);
    EXPECT_FLOAT_EQ(rig.manager->GetAxis(0, InputAction::Steer), 0.25f);
    EXPECT_FALSE(rig.manager->GetButton(0, InputAction::Steer));
    // The held flag was ignored, not cleared, so it counts again as soon as the source is back.
    rig.touch->setIsEnabled(true);
    EXPECT_TRUE(rig.manager->GetButton(0, InputAction::Steer));
}

TEST(RaceInput, ButtonsMergeEngineAndTouchStates) {
    InputRig rig;
    rig.world.StepFrame();
    rig.source.PressButton("Nitro");
    // The press is seen from this frame on. GetButton stays true while it is held, but
    // GetButtonDown is true for this one frame, and GetButtonUp likewise reports the frame of the
    // release.
    rig.world.StepFrame();
    EXPECT_TRUE(rig.manager->GetButton(0, InputAction::Nitro));
    EXPECT_TRUE(rig.manager->GetButtonDown(0, InputAction::Nitro));
    rig.world.StepFrame();
    EXPECT_FALSE(rig.manager->GetButtonDown(0, InputAction::Nitro));
    rig.source.ReleaseButton("Nitro");
    rig.world.StepFrame();
    EXPECT_TRUE(rig.manager->GetButtonUp(0, InputAction::Nitro));
    // The touch flag is set directly and needs no frame, which separates this check from the
    // engine's own button states.
    rig.throttle->buttonDown = true;
    EXPECT_TRUE(rig.manager->GetButtonDown(0, InputAction::Throttle));
    // A player beyond the configured ones reads nothing.
    EXPECT_FALSE(rig.manager->GetButtonDown(1, InputAction::Throttle));
    // A negative player index is treated like one that is too high and gives the neutral value.
    EXPECT_FLOAT_EQ(rig.manager->GetAxis(-1, InputAction::Throttle), 0.0f);
}

TEST(RaceInput, ASecondManagerSwitchesItselfAndItsTouchSourceOff) {
    InputRig rig;
    auto& second = rig.world.CreateObject("Input 2");
    second.SetActive(false);
    auto& manager2 = second.AddComponent<StandardInputManager>();
    auto& touch2 = second.AddComponent<MobileInputManager>();
    // Activation alone settles which manager wins; no frame is run. The loser stays in the scene
    // but disabled, and takes the touch source on its own object with it.
    second.SetActive(true);
    EXPECT_EQ(InputManager::instance(), rig.manager);
    EXPECT_FALSE(manager2.isEnabled());
    EXPECT_FALSE(touch2.isEnabled());
    EXPECT_TRUE(rig.manager->isEnabled());
}

TEST(RaceInput, PlayerPrefixNamesEachPlayersInputs) {
    InputRig rig("P", 2);
    // A name is the prefix, the player's number from zero and the action name. With the empty
    // prefix of the other tests the names stay bare, such as "Steer".
    EXPECT_EQ(rig.manager->_actions.at(1).at(InputAction::Throttle), "P1Throttle");
    EXPECT_EQ(rig.manager->_actions.at(0).at(InputAction::Pause), "P0Pause");
    rig.world.StepFrame();
    rig.source.SetAxis("P1Throttle", 0.7f);
    rig.world.StepFrame();
    EXPECT_FLOAT_EQ(rig.manager->GetAxis(1, InputAction::Throttle), 0.7f);
    // The other player's axis must stay at zero, so the two sets of names do not mix.
    EXPECT_FLOAT_EQ(rig.manager->GetAxis(0, InputAction::Throttle), 0.0f);
}

TEST(RaceInput, AnEmptyActionNameIsNotMapped) {
    Engine::Testing::TestWorld world;
    auto& go = world.CreateObject("Input");
    go.SetActive(false);
    auto& manager = go.AddComponent<StandardInputManager>();
    // Cleared while the object is inactive, because the table of names is built when it is
    // activated.
    manager.pause.clear();
    go.SetActive(true);
    EXPECT_EQ(manager._actions.at(0).count(InputAction::Pause), 0u);
    // A query for an action without an entry has to answer false, not fail on the lookup.
    EXPECT_FALSE(manager.GetButtonDown(0, InputAction::Pause));
}

TEST(RaceInput, TouchQueriesReadNothingBeforeALayoutIsApplied) {
    Engine::Testing::TestWorld world;
    auto& touch = world.CreateObject("Touch").AddComponent<MobileInputManager>();
    touch.UpdateActions(); // no controls manager: nothing changes
    // The table is optional and stays unset until a layout is applied, so each query has to allow
    // for its absence.
    EXPECT_FALSE(touch._actions.has_value());
    EXPECT_FALSE(touch.GetButton(0, InputAction::Throttle));
    EXPECT_FLOAT_EQ(touch.GetAxis(0, InputAction::Steer), 0.0f);
    EXPECT_FALSE(touch.showTouchControls());
}

TEST(RaceInput, TheManualGearPanelFollowsThePreference) {
    for (int preference : {-1, 0, 1}) {
        InputRig rig;
        // Stored before the first frame, in which the controls manager applies the layout. With -1
        // the key stays missing, which must hide the gear panel just as 0 does.
        if (preference >= 0) Engine::Preferences::SetInt("TransmissionType", preference);
        rig.world.StepFrame();
        EXPECT_EQ(rig.gears->ActiveSelf(), preference == 1) << preference;
        EXPECT_TRUE(rig.controls->touchSteerLayout->ActiveSelf());
        EXPECT_FLOAT_EQ(rig.manager->GetAxis(0, InputAction::Steer), 0.0f);
    }
}

TEST(RaceInput, ALayoutWithoutTouchSourceIsShownWithAWarning) {
    // There is no input service in this world, so the layout has nothing to report to but must
    // still be shown.
    Engine::Testing::TestWorld world;
    auto& controls = world.CreateObject("Controls").AddComponent<MobileControlsManager>();
    auto& tilt = world.CreateObject("Tilt");
    tilt.SetActive(false);
    controls.tiltSteerLayout = &tilt;
    controls.steerType = MobileSteerType::Tilt;
    world.StepFrame();
    EXPECT_TRUE(tilt.ActiveSelf());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "A Mobile Input Manager was not found!"));
    controls.UpdateLayout(MobileSteerType::Wheel); // not set: skipped, the others hidden
    EXPECT_FALSE(tilt.ActiveSelf());
}

namespace {
// Delivers pointer events during a frame, after the buttons' updates, as the event system does.
class PointerFeeder : public Engine::Component {
public:
    PointerFeeder() = default;
    PointerFeeder(const PointerFeeder&) = default;
    Engine::SceneObject* target = nullptr;
    int pending = 0; // 1 down, 2 up
    // The event arrives after the button's update of the same frame, so the button first reacts to
    // a press in the next frame. Clearing pending makes each request a single event.
    void LateUpdate() override {
        if (!target || pending == 0) return;
        Engine::PointerEvent data;
        if (pending == 1) Engine::PointerEvents::Down(*target, data);
        else Engine::PointerEvents::Up(*target, data);
        pending = 0;
    }
};
} // namespace

TEST(RaceInput, TouchButtonRisesAtSensitivityAndFallsAtGravity) {
    Engine::Testing::TestWorld world;
    auto& go = world.CreateObject("Button");
    auto& button = go.AddComponent<MobileTouchButton>();
    auto& feeder = world.CreateObject("Feeder").AddComponent<PointerFeeder>();
    feeder.target = &go;
    // A first frame without any event, so that the button has started before the press.
    world.StepFrame(0.1);
    feeder.pending = 1;
    world.StepFrame(0.1);
    EXPECT_FALSE(button.buttonDown); // a one-frame flag, cleared at the end of its frame
    EXPECT_TRUE(button.buttonHeld);
    // The press came after this frame's update, so the value has not begun to rise.
    EXPECT_FLOAT_EQ(button.inputValue, 0.0f);
    feeder.pending = 2; // held for exactly one frame's update
    world.StepFrame(0.1);
    // The button rises at 3 per second, so 0.1 s gives 0.3. The release came after that update and
    // so does not cut it short.
    EXPECT_NEAR(button.inputValue, 0.3f, 1e-5f);
    EXPECT_FALSE(button.buttonHeld);
    EXPECT_FALSE(button.buttonUp);
    // The value falls faster, at 8 per second: 0.3 is used up in 0.0375 s.
    world.StepFrame(0.0375);
    EXPECT_NEAR(button.inputValue, 0.0f, 1e-6f);
}

TEST(RaceInput, TouchButtonFlagsAndValueSteps) {
    Engine::Testing::TestWorld world;
    auto& go = world.CreateObject("Button");
    auto& button = go.AddComponent<MobileTouchButton>();
    Engine::PointerEvent data;
    // The handlers are called between frames here, so the one-frame flags can be seen before the
    // end of a frame clears them.
    button.OnPointerDown(data);
    EXPECT_TRUE(button.buttonDown);
    EXPECT_TRUE(button.buttonHeld);
    world.StepFrame(0.1);
    EXPECT_NEAR(button.inputValue, 0.3f, 1e-5f);
    EXPECT_FALSE(button.buttonDown);
    button.OnPointerUp(data);
    EXPECT_TRUE(button.buttonUp);
    world.StepFrame(0.1); // still held in the frame of the release
    EXPECT_FALSE(button.buttonHeld);
    // The release frame still counts as held, so the value climbs from 0.3 to 0.6 before it starts
    // to fall.
    EXPECT_NEAR(button.inputValue, 0.6f, 1e-5f);
    // At 8 per second, 0.6 needs 0.075 s to reach zero.
    world.StepFrame(0.075);
    EXPECT_FLOAT_EQ(button.inputValue, 0.0f);
    button.OnPointerDown(data);
    // Sliding off the button ends the hold at once, without waiting for a frame as a release does.
    button.OnPointerExit(data);
    EXPECT_FALSE(button.buttonHeld);
}

TEST(RaceInput, TouchAxisFromButtonsAndTilt) {
    Engine::Testing::TestWorld world;
    Engine::InputSource source(world.Loop());
    auto& axisObject = world.CreateObject("Axis");
    auto& axis = axisObject.AddComponent<MobileTouchAxis>();
    auto& plus = world.CreateObject("Plus").AddComponent<MobileTouchButton>();
    auto& minus = world.CreateObject("Minus").AddComponent<MobileTouchButton>();
    axis.positiveButton = &plus;
    axis.negativeButton = &minus;
    plus.inputValue = 1.0f;
    minus.inputValue = 1.0f;
    // With both sides held at full value the axis is 1 - 1 = 0, yet it still counts as held.
    plus.buttonHeld = minus.buttonHeld = true;
    world.StepFrame();
    EXPECT_FLOAT_EQ(axis.inputValue, 0.0f);
    EXPECT_TRUE(axis.buttonHeld);
    minus.buttonHeld = false;
    // Only the minus button is let go. Its value needs 0.125 s to fall from 1 to 0, and the frames
    // have to cover that before the axis reads a full 1.
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(axis.inputValue, 1.0f);

    axis.useAccelerometer = true;
    // A tilt of 2 is beyond the axis range and is limited to 1. With the sensitivity lowered to
    // 0.25 the same tilt gives 2 * 0.25 = 0.5.
    source.SetAcceleration(Engine::Vector3(2.0f, 0.0f, 0.0f));
    world.StepFrame();
    EXPECT_FLOAT_EQ(axis.inputValue, 1.0f);
    axis.accelerometerSensitivity = 0.25f;
    world.StepFrame();
    EXPECT_FLOAT_EQ(axis.inputValue, 0.5f);
    // Disabling resets the axis without a frame, so a control that is switched off mid-turn leaves
    // no input behind.
    axis.SetEnabled(false);
    EXPECT_FLOAT_EQ(axis.inputValue, 0.0f);
    EXPECT_FALSE(axis.buttonHeld);
}

TEST(RaceInput, SteeringWheelTurnsClampsAndRecentres) {
    Engine::Testing::TestWorld world;
    auto& axis = world.CreateObject("Steer").AddComponent<MobileTouchAxis>();
    axis.externalInput = true;
    auto& wheelObject = world.CreateObject("Wheel");
    // The wheel's centre; the pointer positions below are measured from here.
    wheelObject.GetTransform().SetPosition(Engine::Vector3(100, 100, 0));
    auto& wheel = wheelObject.AddComponent<MobileSteeringWheel>();
    wheel.rectTransform = &wheelObject.GetTransform();
    wheel.axis = &axis;
    wheel.maxAngle = 90.0f;
    wheel.recenterSpeed = 180.0f;
    Engine::PointerEvent data;
    data.Position = Engine::Vector2(100, 200); // straight up: 0 degrees
    wheel.OnPointerDown(data);
    // Grabbing the wheel only records where the pointer is. Turning comes from the change in angle
    // between events, so the wheel does not jump to the finger.
    EXPECT_FLOAT_EQ(wheel.wheelPrevAngle, 0.0f);
    data.Position = Engine::Vector2(200, 100); // to the right: a quarter turn clockwise
    wheel.OnDrag(data);
    EXPECT_NEAR(wheel.wheelAngle, 90.0f, 1e-3f);
    // One unit to the right of straight down is about 179.4 degrees clockwise, still on the same
    // side. The turn would add some 89 degrees and is cut off at maxAngle, 90.
    data.Position = Engine::Vector2(101, 0); // on round to the bottom: clamped at the lock
    wheel.OnDrag(data);
    EXPECT_NEAR(wheel.wheelAngle, 90.0f, 1e-3f);
    data.Position = Engine::Vector2(105, 105); // within 20 units of the centre: no change
    // The release also handles the pointer's position, which here is about 7 units from the
    // centre, where a tiny movement would mean a large change of angle.
    wheel.OnPointerUp(data);
    EXPECT_NEAR(wheel.wheelAngle, 90.0f, 1e-3f);
    EXPECT_FALSE(wheel.wheelBeingHeld);
    // Once released, the wheel turns back at 180 degrees per second: 0.25 s takes 45 from 90. The
    // axis gets the angle as a share of maxAngle, 45 / 90 = 0.5.
    world.StepFrame(0.25);
    EXPECT_NEAR(wheel.wheelAngle, 45.0f, 1e-3f);
    EXPECT_NEAR(axis.inputValue, 0.5f, 1e-5f);
    // Half a second would allow 90 degrees, but only 45 are left, so the wheel has to stop at the
    // centre and not swing past it.
    world.StepFrame(0.5);
    EXPECT_FLOAT_EQ(wheel.wheelAngle, 0.0f);
    EXPECT_FLOAT_EQ(axis.inputValue, 0.0f);
    // A maximum of zero would make that share a division by zero, so the value has to be 0.
    wheel.maxAngle = 0.0f;
    EXPECT_FLOAT_EQ(wheel.GetClampedValue(), 0.0f);
}

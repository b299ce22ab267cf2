/*
 * Feeds keys, buttons, touches, axes and device state into an input source and checks what game
 * code reads through the static Input calls. Fed events wait until the next frame begins, so the
 * tests feed first, step the world and then read. Down and up edges, scrolling and touch movement
 * last one frame, while held keys and axes persist. Input actions sit on top of the same source,
 * combining several bindings into one value and raising callbacks when it changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSource.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// What a component reads in each Update.
class KeyProbe : public Component {
public:
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        s += Input::GetKeyDown(KeyCode::Space) ? "D" : "-";
        s += Input::GetKey(KeyCode::Space) ? "H" : "-";
        s += Input::GetKeyUp(KeyCode::Space) ? "U" : "-";
        frames.push_back(s);
    }
};

// The world must be declared before the input source, because members are built in that order and
// the source takes the world's loop. They are destroyed in reverse, so the loop outlives the
// source.
class InputFixture : public ::testing::Test {
protected:
    TestWorld world;
    InputSource input{world.Loop()};
};

TEST_F(InputFixture, KeyEdgesLastExactlyOneFrame) {
    auto& probe = world.CreateObject().AddComponent<KeyProbe>();
    world.StepFrame();
    input.PressKey(KeyCode::Space);
    world.StepFrames(2);
    input.ReleaseKey(KeyCode::Space);
    world.StepFrames(2);
    // Pressed and released between two frames: both edges in the same frame, not held.
    input.PressKey("Space");
    input.ReleaseKey("Space");
    world.StepFrames(2);
    // Seven strings for the 1 + 2 + 2 + 2 frames stepped. The release frame reads --U, so the key
    // no longer counts as held in the frame that reports its up edge.
    EXPECT_THAT(probe.frames, ElementsAre("---", "DH-", "-H-", "--U", "---", "D-U", "---"));
}

TEST_F(InputFixture, FeedingDuringAFrameShowsInTheNextOne) {
    input.PressButton("Fire1");
    // Still false straight after the press, because no frame has begun since.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    world.StepFrame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::AnyKeyDown());
}

TEST_F(InputFixture, TouchPhasesFollowTheFinger) {
    std::vector<std::string> seen;
    const auto snapshot = [&] {
        std::string s;
        for (const Touch& t : Input::Touches()) {
            // Indexed by the numeric value of the phase, so the names must stay in the order of
            // the enum.
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            s += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + " ";
        }
        seen.push_back(s);
    };
    input.BeginTouch(0, {10, 10});
    world.StepFrame();
    snapshot();
    // Finger 0 moves from x = 10 to 15, which gives the delta of 5 checked below, while finger 1
    // lands in the same frame.
    input.MoveTouch(0, {15, 12});
    input.BeginTouch(1, {100, 100});
    world.StepFrame();
    snapshot();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5.0f);
    world.StepFrame();
    snapshot();
    // With no new move fed, the delta returns to zero and the phase becomes Stationary.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0.0f);
    input.EndTouch(0);
    input.CancelTouch(1);
    world.StepFrame();
    snapshot();
    world.StepFrame();
    snapshot();
    // Ended and canceled touches remain visible for one frame, so the last snapshot is empty.
    EXPECT_THAT(seen, ElementsAre("0:Began ", "0:Moved 1:Began ", "0:Stationary 1:Stationary ", "0:Ended 1:Canceled ", ""));
}

TEST_F(InputFixture, BadTouchesAndIndexesAreGuarded) {
    input.MoveTouch(7, {1, 1});
    world.StepFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[Input] Finger 7 is not down; the move is ignored"));
    // An index out of range logs an error and returns a touch with finger id 0 instead of
    // throwing.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[Input] GetTouch(0): there are 0 touches"));
}

TEST_F(InputFixture, AxesMouseAndDeviceState) {
    input.SetAxis("Horizontal", -0.8f);
    input.SetMousePosition({320, 240, 0});
    input.PressMouseButton(1);
    input.SetMouseScrollDelta({0, 2});
    input.SetAcceleration({0, -1, 0});
    input.SetJoystickNames({"Pad"});
    world.StepFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
    // A name that was never fed reads as zero.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Unknown"), 0.0f);
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 320.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 2.0f);
    EXPECT_FLOAT_EQ(Input::Acceleration().y, -1.0f);
    EXPECT_THAT(Input::GetJoystickNames(), ElementsAre("Pad"));
    world.StepFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f); // axes hold
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 0.0f);  // scrolling lasts one frame
    // The button was pressed once and not released, so it is still held in the second frame.
    EXPECT_TRUE(Input::GetMouseButton(1));
}

// Uses no fixture, so no input source is created here: reads give false, zero and an empty touch
// list.
TEST(InputWithoutSource, ReadsNeutral) {
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputFixture, ButtonActionPerformsOnPressAndCancelsOnRelease) {
    InputAction jump("Jump");
    EXPECT_TRUE(jump.AddBinding("key/Space"));
    EXPECT_TRUE(jump.AddBinding("button/Jump"));
    // The binding is refused through the return value; the two accepted above still work.
    EXPECT_FALSE(jump.AddBinding("gamepad/south"));
    std::vector<std::string> events;
    jump.AddPerformed([&](InputAction&) { events.push_back("performed"); });
    jump.AddCanceled([&](InputAction&) { events.push_back("canceled"); });
    jump.Enable();

    input.PressKey(KeyCode::Space);
    world.StepFrame();
    EXPECT_TRUE(jump.Triggered());
    // The bindings act as one: the action is already pressed through the key, so the count of
    // presses does not grow.
    input.PressButton("Jump"); // a second binding while held: no new press
    world.StepFrame();
    EXPECT_FALSE(jump.Triggered());
    EXPECT_TRUE(jump.IsPressed());
    // Both bindings have to be let go before the action counts as released, hence one canceled
    // event.
    input.ReleaseKey(KeyCode::Space);
    input.ReleaseButton("Jump");
    world.StepFrame();
    EXPECT_TRUE(jump.WasReleasedThisFrame());
    EXPECT_THAT(events, ElementsAre("performed", "canceled"));
}

TEST_F(InputFixture, ValueActionReadsVectorsAndReportsChanges) {
    InputActionMap map("Driving");
    InputAction& move = map.AddAction("Move", InputAction::Type::Value);
    // Names four keys in the order up, down, left, right, so W gives positive y and D positive x.
    move.AddBinding("keys/W/S/A/D");
    move.AddBinding("axes/Horizontal/Vertical");
    int performed = 0, canceled = 0;
    move.AddPerformed([&](InputAction&) { ++performed; });
    move.AddCanceled([&](InputAction&) { ++canceled; });
    map.Enable();

    input.PressKey("W");
    input.PressKey("D");
    world.StepFrame();
    const Vector2 v = move.ReadValue<Vector2>();
    // Two keys would give (1, 1) with length 1.414; scaling to length 1 makes each part 0.7071, so
    // a diagonal is no stronger than a straight press.
    EXPECT_NEAR(v.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-4f);
    world.StepFrame(); // unchanged: not performed again
    input.ReleaseKey("W");
    input.ReleaseKey("D");
    // With the keys released, the second binding supplies the value.
    input.SetAxis("Horizontal", -0.3f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(move.ReadValue<float>(), -0.3f);
    input.SetAxis("Horizontal", 0.0f);
    world.StepFrame();
    // Performed runs once for the diagonal and once for the change to -0.3. The unchanged frame
    // adds nothing, and the return to zero is reported as canceled instead.
    EXPECT_EQ(performed, 2);
    EXPECT_EQ(canceled, 1);
    EXPECT_NE(map.FindAction("Move"), nullptr);
}

TEST(InputAction, OutlivingItsSourceIsSafe) {
    // Declared outside the inner block so that the action is still there after its source is
    // destroyed.
    auto action = std::make_unique<InputAction>("Fire");
    action->AddBinding("mouse/0");
    {
        InputSource source;
        action->Enable();
        source.PressMouseButton(0);
        // There is no world here to step, so the frame is begun by hand to apply the press.
        source.BeginFrame();
        EXPECT_TRUE(action->Triggered());
    }
    // The end of the source disables the action, and reading it then gives zero.
    EXPECT_FALSE(action->Enabled());
    EXPECT_FLOAT_EQ(action->ReadValue<float>(), 0.0f);
}


TEST_F(InputFixture, GamepadButtonsMouseButtonsAndTheFirstKeyDown) {
    EXPECT_EQ(KeyCodeName(KeyCode::Joystick2Button19), "Joystick2Button19");
    EXPECT_EQ(KeyCodeFromName("Joystick1Button3"), KeyCode::Joystick1Button3);
    // Pad keys are fed like keyboard keys; only the pad with the matching number reads 1.
    input.PressKey("Joystick1Button3");
    input.PressKey(KeyCode::Space);
    input.PressMouseButton(6);
    world.StepFrame();
    // A gamepad button reads as a raw input of its own name.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick1Button3"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick2Button3"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(6));
    // Enumeration order, not the order of the presses: Space comes before the mouse and pad keys.
    EXPECT_EQ(Input::FirstKeyDown(), KeyCode::Space);
    world.StepFrame();
    // Nothing went down in this frame, although the three inputs are still held.
    EXPECT_EQ(Input::FirstKeyDown(), KeyCode::None);
    // Valid buttons run from 0 to 6. The error is logged at the call, so no frame step is needed
    // before the check.
    input.PressMouseButton(7);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[Input] Mouse button 7 does not exist (0..6)"));
}

TEST_F(InputFixture, ResetAxesZeroesEveryNamedAxisUntilFedAgain) {
    input.SetAxis("Joystick1Axis2", -1.0f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick1Axis2"), -1.0f);
    input.SetAxis("Joystick1Axis3", 0.5f); // fed for the next frame, dropped by the reset
    // Clears both the value already visible and the one still waiting for the next frame, so
    // neither axis returns after the step.
    Input::ResetInputAxes();
    world.StepFrame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick1Axis2"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick1Axis3"), 0.0f);
    // The reset is not a lasting block: a newly fed value shows again in the next frame.
    input.SetAxis("Joystick1Axis2", 1.0f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick1Axis2"), 1.0f);
}

} // namespace
} // namespace Engine::Testing

// The first-launch privacy popup and the developer console switch.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "tests/support/TestWorld.h"
#include "ui/DevDebugConsole.h"
#include "ui/PrivacyPolicyPopUp.h"

namespace {

// Hands the button a default-built pointer event directly, so the tests need no pointer position
// or screen layout.
void Click(Engine::Button& button) {
    Engine::PointerEvent data;
    button.OnPointerClick(data);
}

// The quit request and the list of opened URLs are static state of Application. They are cleared
// both before and after each test, so nothing leaks in from an earlier test or out to a later one.
class Privacy : public ::testing::Test {
protected:
    Privacy() {
        Engine::Application::ClearQuitRequest();
        Engine::Application::ClearOpenedUrls();
        auto& root = world.CreateObject("Popup");
        agree = &world.CreateObject("Agree").AddComponent<Engine::Button>();
        decline = &world.CreateObject("Decline").AddComponent<Engine::Button>();
        policy = &world.CreateObject("Policy").AddComponent<Engine::Button>();
        popup = &root.AddComponent<PrivacyPolicyPopUp>();
        popup->_agreeButton = agree;
        popup->_declineButton = decline;
        popup->_urlPolicyButton = policy;
        // Listeners are added on enable: cycle the object now that the buttons are set.
        root.SetActive(false);
        root.SetActive(true);
    }
    ~Privacy() override {
        Engine::Application::ClearQuitRequest();
        Engine::Application::ClearOpenedUrls();
    }

    Engine::Testing::TestWorld world;
    Engine::Button* agree = nullptr;
    Engine::Button* decline = nullptr;
    Engine::Button* policy = nullptr;
    PrivacyPolicyPopUp* popup = nullptr;
};

TEST_F(Privacy, PolicyButtonLeavesThePopupWorking) {
    int applied = 0;
    popup->Applied().AddListener([&] { ++applied; });

    // One press must open exactly one URL, the default one, and leave the popup on screen so the
    // player can still answer.
    Click(*policy);
    EXPECT_EQ(Engine::Application::OpenedUrls(), (std::vector<std::string>{PrivacyPolicyPopUp::DefaultPolicyUrl}));
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf());

    Click(*agree);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    // Decline is pressed on the same popup after Agree, so agreeing must not detach the other
    // listeners. The quit request is checked as absent just before, which ties it to this press.
    Click(*decline);
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(Privacy, HiddenPopupIgnoresItsButtons) {
    int applied = 0;
    popup->Applied().AddListener([&] { ++applied; });
    // Hiding must detach the listeners, so the first press counts nothing. Showing attaches them
    // again, and one press then gives exactly 1. A second attachment would give 2.
    popup->Hide();
    Click(*agree);
    EXPECT_EQ(applied, 0);
    popup->Show();
    Click(*agree);
    EXPECT_EQ(applied, 1) << "listeners come back once, not twice";
}

TEST(DevConsole, FirstIsTheInstanceAndEveryOneStartsHidden) {
    Engine::Testing::TestWorld world;
    auto& toolA = world.CreateObject("ToolA");
    auto& objectA = world.CreateObject("ConsoleA");
    // The object is inactive while the component is added, so the tool reference is in place
    // before activation runs the console's start-up code.
    objectA.SetActive(false);
    auto& first = objectA.AddComponent<DevDebugConsole>();
    first._debugTool = &toolA;
    objectA.SetActive(true);
    EXPECT_EQ(DevDebugConsole::Instance(), &first);
    EXPECT_EQ(IDevDebugConsole::Current(), &first);
    EXPECT_FALSE(toolA.ActiveSelf());

    auto& toolB = world.CreateObject("ToolB");
    auto& objectB = world.CreateObject("ConsoleB");
    objectB.SetActive(false);
    auto& second = objectB.AddComponent<DevDebugConsole>();
    second._debugTool = &toolB;
    objectB.SetActive(true);
    // The second console must not replace the first as the instance, yet it still has to hide its
    // own tool.
    EXPECT_EQ(DevDebugConsole::Instance(), &first);
    EXPECT_FALSE(toolB.ActiveSelf());

    first.ShowTool();
    EXPECT_TRUE(toolA.ActiveSelf());
    first.HideTool();
    EXPECT_FALSE(toolA.ActiveSelf());

    // The instance is checked after a frame, once the destruction has been carried out. Both
    // accessors must then be null although the second console is still alive: the role is not
    // passed on.
    Engine::Object::Destroy(&objectA);
    world.StepFrame();
    EXPECT_EQ(DevDebugConsole::Instance(), nullptr);
    EXPECT_EQ(IDevDebugConsole::Current(), nullptr);
}

} // namespace

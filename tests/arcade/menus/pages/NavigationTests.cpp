/*
 * Drives the coin pages, buttons, back button, camera, quality and gamepad handling on top of
 * PageScene, and checks the outcome a player would notice: the page shown, the sound played, the
 * object made active. Most page requests go through the gate and finish some frames later, so a
 * test makes the request, steps the world and then reads currentSelectedPage. FakeVehicleSide
 * stands for the vehicle part of the game and logs sounds and music as text. Selection and quality
 * settings are reached through their classes rather than a scene, so tests that change them put
 * them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/pages/BackButton.h"
#include "arcade/menus/pages/Buttons.h"
#include "engine/input/Input.h"
#include "engine/core/MainLoop.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade::Testing {
namespace {

TEST(CoinPages, BuyCarPricesTheShownCarByItsOwnCostAndRemembersTheWayBack) {
    struct Case {
        int coins;
        int page;
    };
    // The price is 2500: 2499 coins lead to page 5 and exactly 2500 to page 4, so an equal amount
    // is enough.
    for (const Case c : {Case{2499, 5}, Case{2500, 4}, Case{999, 5}}) {
        PageScene scene(6);
        // The coin pages keep the return point as it was set.
        scene.In(4).b_SpecialPage = scene.In(5).b_SpecialPage = true;
        auto& wallet = scene.root.AddComponent<InfoCoins>();
        auto& vehicles = scene.root.AddComponent<InfoVehicle>();
        // The displayed car is entry 1, which alone gets the price of 2500; reading entry 0 by
        // mistake would use another cost.
        vehicles.vehicleParametersInGameList.resize(2);
        vehicles.vehicleParametersInGameList[1].cost = 2500;
        vehicles.currentVehicleDisplayedInTheGarage = 1;
        auto& shop = scene.root.AddComponent<MonetizationAssitant>();
        scene.root.AddComponent<MonetizationManager>();
        CanvasMainMenuManager::OpenPage(3);
        // The opening must finish before BuyCar, since the gate ignores clicks while a page is
        // being changed.
        scene.world.StepFrames(10);
        wallet.currentPlayerCoins = c.coins;
        shop.BuyCar();
        scene.world.StepFrames(10);
        EXPECT_EQ(scene.pages.currentSelectedPage, c.page) << c.coins;
        // Page 3 is an ordinary page and wrote itself into slot 0; the special pages 4 and 5 leave
        // that value, and ExitMonetization goes back by it.
        EXPECT_EQ(scene.pages.ComeBackFromPageList[0].comeBackToPage, 3);
        shop.ExitMonetization();
        scene.world.StepSeconds(1.0);
        EXPECT_EQ(scene.pages.currentSelectedPage, 3) << c.coins;
    }
}

TEST(CoinPages, TheEarnAndShopPagesAndTheRewardSoundGoThroughTheGate) {
    PageScene scene(8);
    FakeVehicleSide side;
    auto& wallet = scene.root.AddComponent<InfoCoins>();
    auto& shop = scene.root.AddComponent<MonetizationAssitant>();
    scene.root.AddComponent<MonetizationManager>();
    scene.gate.b_IsPageCustomPartInProcess = true; // a custom part runs: closed
    // The closed gate refuses the request, so page 0 is still shown ten frames later; the same
    // call works once the flag is down.
    shop.DisplayPageShop();
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 0);
    scene.gate.b_IsPageCustomPartInProcess = false;
    shop.DisplayPageShop();
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 7);
    shop.DisplayPageEarnMoney();
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 6);
    shop.CoinReward();
    scene.world.StepFrames(2);
    EXPECT_EQ(wallet.currentPlayerCoins, 1300);
    // An entry reads as effect number, then volume in percent: effect 1 at 0.5. ElementsAre also
    // proves that opening the two pages logged no sound.
    EXPECT_THAT(side.log, ::testing::ElementsAre("sfx 1 50"));
    wallet.CheckIfTHePlayerCanBuyTheItem(2);
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
}

// A button on page 0 with both framework components and a canvas group above it.
struct NavScene : PageScene {
    // The PageScene base is complete before these members are built, which is why their
    // initialisers can already use world.
    FakeVehicleSide side;
    Engine::SceneObject& buttonObj = world.CreateObject("Button");
    Engine::Button& button = buttonObj.AddComponent<Engine::Button>();
    ButtonCustom& custom = buttonObj.AddComponent<ButtonCustom>();
    ButtonNavigation& nav = buttonObj.AddComponent<ButtonNavigation>();
    Probe& probe = world.CreateObject("Probe").AddComponent<Probe>();
    NavScene() : PageScene(2) {
        // The entries below name the probe's methods as text, so the probe type is registered
        // before they are used.
        Probe::Register();
        // Being under the content of page 0 puts the button below Group(0), whose interactable
        // state the sound test switches off.
        buttonObj.GetTransform().SetParent(&Content(0).GetTransform());
        // OnClick runs when the conditions in methodsList hold and OnClickWrong when they fail;
        // different probe methods make the two routes visible in calls.
        custom.OnClick = {Entry(&probe.GetSceneObject(), "Poke")};
        custom.OnClickWrong = {Entry(&probe.GetSceneObject(), "TakeInt")};
        world.StepFrame();
    }
};

TEST(ButtonNavigation, TheClickSoundTellsWhetherTheConditionsHeld) {
    NavScene s;
    struct Case {
        std::vector<bool> answers;
        std::string sound, action;
    };
    // Conditions that hold give effect 1 and Poke; failing ones give effect 4 and TakeInt. A click
    // asks twice, so the failing case supplies two false answers, one for the sound and one for
    // the action.
    for (const Case& c : {Case{{true}, "sfx 1 50", "Poke"}, Case{{false, false}, "sfx 4 50", "TakeInt 0"}}) {
        // Both lists grow with each press, and the exact matches below would fail on entries left
        // from the previous case.
        s.side.log.clear();
        s.probe.calls.clear();
        s.probe.answers = c.answers;
        s.custom.methodsList = {Entry(&s.probe.GetSceneObject(), "Answer")};
        EXPECT_TRUE(s.button.Press());
        EXPECT_THAT(s.side.log, ::testing::ElementsAre(c.sound));
        // Asked once for the sound, once for the action.
        EXPECT_THAT(s.probe.calls, ::testing::ElementsAre("Answer", "Answer", c.action));
    }
    // A non-interactable group above: no sound.
    s.side.log.clear();
    s.Group(0).SetInteractable(false);
    // The handler is called directly rather than through Press, so the silence comes from its own
    // look at the group and not from the button refusing the press.
    s.nav.OnClickKQ();
    EXPECT_TRUE(s.side.log.empty());
}

TEST(ButtonNavigation, SelectionScalesTheButtonUpAndDeselectionBack) {
    NavScene s;
    MenuSelection::Select(&s.buttonObj);
    EXPECT_THAT(s.side.log, ::testing::ElementsAre("sfx 0 50"));
    s.world.StepSeconds(0.5);
    // The tolerance of 1e-6 requires the scaling to have arrived at 1.1 within half a second, not
    // merely to be close to it.
    EXPECT_NEAR(s.buttonObj.GetTransform().LocalScale().x, 1.1f, 1e-6f);
    MenuSelection::Select(nullptr);
    s.world.StepSeconds(0.5);
    EXPECT_NEAR(s.buttonObj.GetTransform().LocalScale().x, 1.0f, 1e-6f);
    // The mouse selects it when it enters, only while the gate is open.
    s.gate.b_IsPageCustomPartInProcess = true;
    // Nothing is selected at this point, so an empty selection afterwards shows that the closed
    // gate stopped the pointer.
    s.nav.OnPointerEnter();
    EXPECT_FALSE(MenuSelection::selected);
    s.gate.b_IsPageCustomPartInProcess = false;
    Engine::PointerEvent pointer;
    // The second entry goes through the engine's pointer events, which also checks that the
    // component is reached that way.
    Engine::PointerEvents::Enter(s.buttonObj, pointer);
    EXPECT_EQ(MenuSelection::selected.Get(), &s.buttonObj);
    // The selection belongs to the class and not to the scene, so it is cleared before the button
    // it refers to goes away.
    MenuSelection::Select(nullptr);
}

TEST(ButtonNavigation, TheTextEffectsSetTheFirstChildsFontSize) {
    PageScene scene(1);
    auto& fx = scene.world.CreateObject("Fx").AddComponent<ButtonFxManager>();
    auto& label = scene.world.CreateObject("Label").AddComponent<Engine::Text>();
    label.GetTransform().SetParent(&fx.GetTransform());
    fx.TypoSize0(true);
    EXPECT_EQ(label.FontSize(), 20.0f);
    // A false argument changes nothing: the size stays at the 20 set before, and 14 appears only
    // with true.
    fx.TypoSize1(false);
    EXPECT_EQ(label.FontSize(), 20.0f);
    fx.TypoSize1(true);
    EXPECT_EQ(label.FontSize(), 14.0f);
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(BackButton, EachPlayersBackButtonIsHeardAndOnlyPlayerOneLeavesOutsideTheRemapper) {
    PageScene scene(3);
    FakeVehicleSide side;
    auto& back = scene.world.CreateObject("Back").AddComponent<BackButtonManager>();
    back.backButtonID = 1;
    scene.world.StepFrame();
    // HandlersOn takes the player and then the button, here backButtonID 1; each of the two
    // players has one handler on it.
    EXPECT_EQ(side.HandlersOn(0, 1), 1);
    EXPECT_EQ(side.HandlersOn(1, 1), 1);
    struct Case {
        int player;
        bool remapper;
        int pageAfter;
    };
    // Players count from 0, so the first player is index 0. Player 1 stays on page 2 in the
    // ordinary screens but leaves from the remapper screen, while player 0 leaves outside it.
    for (const Case c : {Case{1, false, 2}, Case{1, true, 0}, Case{0, false, 0}}) {
        // A case that leaves ends on page 0, so page 2 is requested again before each press.
        CanvasMainMenuManager::OpenPage(2);
        scene.world.StepFrames(10);
        side.remapperScreen = c.remapper;
        side.Press(c.player, 1);
        scene.world.StepFrames(10);
        EXPECT_EQ(scene.pages.currentSelectedPage, c.pageAfter) << c.player << c.remapper;
    }
    // A remap in progress blocks through its condition.
    auto& assistant = back.GetSceneObject().AddComponent<BackButtonManagerAssistant>();
    side.remapping = true;
    EXPECT_TRUE(assistant.returnIfRemapIsInProgress());
    // Immediate destruction lets the handler count be read without stepping a frame. The handler
    // has to go with the object, or a later press would still call into it.
    Engine::Object::DestroyImmediate(&back.GetSceneObject());
    EXPECT_EQ(side.HandlersOn(0, 1), 0);
    EXPECT_TRUE(scene.world.Log().Has("Destroy Back Button Manager"));
}

} // namespace
} // namespace Arcade::Testing

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineConfig.h"

namespace Arcade::Testing {
namespace {

TEST(PageOperations, EnableCameraShowsOneGroupAndTheMusicCrossFades) {
    PageScene scene(1);
    FakeVehicleSide side;
    for (const char* name : {"CamMenu", "CamGarage"}) side.cameras.push_back(&scene.world.CreateObject(name));
    struct Case {
        int index;
        std::vector<bool> active;
    };
    // Index 1 turns the second camera on and the first off. Index 5 is past the two cameras, so
    // both end up off and the flag is still lowered.
    for (const Case& c : {Case{1, {false, true}}, Case{0, {true, false}}, Case{5, {false, false}}}) {
        // Raised by hand for each case, as a custom page step would have it; the operation must
        // lower it, because the page sequence waits for that.
        scene.gate.b_IsPageCustomPartInProcess = true;
        scene.In(0).EnableCamera(c.index);
        scene.world.StepFrames(2);
        EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess) << c.index;
        EXPECT_EQ(side.cameras[0]->ActiveSelf(), c.active[0]) << c.index;
        EXPECT_EQ(side.cameras[1]->ActiveSelf(), c.active[1]) << c.index;
    }
    auto& assistant = scene.roots[0]->AddComponent<PageInAssistant>();
    scene.gate.b_IsPageCustomPartInProcess = true;
    // The flag is read with no frame stepped in between, so the call itself releases the page step
    // and does not wait for the music.
    assistant.StartNewMusic(0);
    EXPECT_THAT(side.log, ::testing::ElementsAre("crossfade Menu at -1"));
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
}

TEST(QualityPage, TheShadowDistanceChangesOnlyForTheRunningLevel) {
    // Quality settings are global, so they are reset both before the test and after it.
    Engine::QualitySettings::ResetToDefaults();
    PageScene scene(1);
    auto& quality = scene.world.CreateObject("Quality").AddComponent<QualityUIManager>();
    for (const char* name : {"Low", "Medium", "High"})
        quality.lumexRendererList.push_back(std::make_shared<Engine::RenderPipelineConfig>(name));
    Engine::QualitySettings::SetQualityLevel(0);
    // Level 0 is running, so a value for level 1 is ignored and its distance stays at 50.
    quality.LumexShadowDistanceMedium(80);
    EXPECT_EQ(quality.lumexRendererList[1]->ShadowDistance(), 50.0f);
    // A value of -1 is ignored even for the running level; 120 is then accepted, which shows that
    // the call does reach this entry.
    quality.LumexShadowDistanceLow(-1);
    EXPECT_EQ(quality.lumexRendererList[0]->ShadowDistance(), 50.0f);
    quality.LumexShadowDistanceLow(120);
    EXPECT_EQ(quality.lumexRendererList[0]->ShadowDistance(), 120.0f);
    EXPECT_TRUE(scene.world.Log().Has("Low"));
    Engine::QualitySettings::ResetToDefaults();
}

TEST(Pages, PlatformObjectsFollowThePlatformWhenThePageIsInitialised) {
    // Platform 0 is desktop and 1 is mobile. A fresh scene is built for each, so page
    // initialisation starts from the beginning.
    for (int platform : {0, 1}) {
        PageScene scene(2);
        scene.root.AddComponent<DataRef>().mainMenuBuildInSceneID.selectedPlatform = platform;
        auto& objects = scene.roots[1]->AddComponent<ObjectsDependingPlatform>();
        auto& keys = scene.world.CreateObject("KeyboardHelp");
        auto& touch = scene.world.CreateObject("TouchHelp");
        // The two flags after each object say whether it is active on desktop and on mobile.
        objects.listDesktopMobileObjects = {{Engine::Ref<Engine::SceneObject>(&keys), true, false},
                                            {Engine::Ref<Engine::SceneObject>(&touch), false, true}};
        // The components get a frame before initAllPage is polled; it reports true once the pages
        // have run their initialisation.
        scene.world.StepFrame();
        while (!scene.pages.initAllPage()) scene.world.StepFrame();
        EXPECT_EQ(keys.ActiveSelf(), platform == 0);
        EXPECT_EQ(touch.ActiveSelf(), platform == 1);
    }
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(GamepadSelection, AStickMovedWithNothingSelectedSelectsAButtonOnDesktopOnly) {
    struct Case {
        int platform;
        float stick;
        bool selects;
    };
    // On desktop 0.3 is too small a movement and -0.5 is enough, so the direction does not matter
    // but the size does. On mobile even a full 1.0 selects nothing.
    for (const Case c : {Case{0, 0.3f, false}, Case{0, -0.5f, true}, Case{1, 1.0f, false}}) {
        PageScene scene(1);
        Engine::InputSource input(scene.world.Loop());
        scene.root.AddComponent<DataRef>().mainMenuBuildInSceneID.selectedPlatform = c.platform;
        auto& button = scene.world.CreateObject("Button").AddComponent<Engine::Button>();
        // The button is placed inside the content of the page being shown, where there is
        // something to pick when the stick moves.
        button.GetTransform().SetParent(&scene.Content(0).GetTransform());
        scene.world.CreateObject("Keeper").AddComponent<PreventGamepadNoSelection>();
        // The case depends on an empty selection, which could otherwise remain from an earlier
        // test.
        MenuSelection::Select(nullptr);
        scene.world.StepFrame();
        input.SetAxis("Vertical", c.stick);
        scene.world.StepFrames(2);
        EXPECT_EQ(MenuSelection::selected.Get() == &button.GetSceneObject(), c.selects) << c.platform << " " << c.stick;
        MenuSelection::Select(nullptr);
    }
}

} // namespace
} // namespace Arcade::Testing

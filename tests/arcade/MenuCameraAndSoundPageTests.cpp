// The main menu as the game builds it: the garage's orbit camera takes the shown car's limits when
// the turntable swaps the car, and the sound page shows, moves and saves the mixer volumes.
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/core/Customization.h"
#include "arcade/menus/garage/CustomizationPage.h"
#include "arcade/menus/garage/Garage.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "arcade/vehicles/audio/SoundPage.h"
#include "arcade/vehicles/camera/OrbitCameras.h"
#include "arcade/menus/pages/Transitions.h"
#include "engine/ui/RectTransform.h"
#include "arcade/menus/select/SlideShow.h"
#include "arcade/menus/pages/Buttons.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/vehicles/camera/MenuCameraManager.h"
#include "arcade/vehicles/input/Remapping.h"
#include "arcade/vehicles/input/MenuInput.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

struct Menu {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    const ScopedVehicleSide installed;
    Menu() {
        const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", world.GetWorld());
        EXPECT_TRUE(built.ok) << built.error;
        world.StepSeconds(4.0);
    }
};

TEST(GarageOrbit, TheTurntableGivesTheOrbitCameraTheShownCarsLimitsAndTheCameraSettlesInThem) {
    Menu menu;
    OrbitalCam* orbit = Engine::Object::FindInScene<OrbitalCam>(true);
    ASSERT_NE(orbit, nullptr);
    ASSERT_TRUE(GarageManager::instance);
    // GT-7's set-up asks the garage for a wider view; RX-9 has no wishes.
    Engine::SceneObject* gt7 = nullptr;
    for (VehicleCustomization* custom : Engine::Object::FindAllInScene<VehicleCustomization>(true))
        if (Engine::Transform* root = custom->GetTransform().Parent(); root && root->GetSceneObject().Name() == "GT-7") gt7 = &root->GetSceneObject();
    ASSERT_NE(gt7, nullptr);
    auto& setUp = gt7->AddComponent<VehiclePrefabInit>();
    setUp.garageZoomMinScrollOverride = 16.0f;
    setUp.garageZoomMaxScrollOverride = 30.0f;
    setUp.orbitalSpecialPosOverride = {{15.0f, 90.0f, 25.0f}};
    GarageManager& garage = *GarageManager::instance;
    for (Engine::Transform* t = &garage.GetTransform(); t; t = t->Parent()) t->GetSceneObject().SetActive(true);
    const auto idle = [&] {
        for (int f = 0; f < 600 && (InfoPlayerKQ::instance->b_IsPageCustomPartInProcess || !garage.bActionAvailable); ++f) menu.world.StepFrame();
        menu.world.StepFrame();
    };
    garage.DisplayNewVehicle(0);
    idle();
    orbit->EnableOrbitalMovement();
    EXPECT_FLOAT_EQ(orbit->refMinScroll, 10.0f);
    EXPECT_EQ(orbit->refSpecialPosList.size(), 2u);
    garage.DisplayNewVehicle(1);
    idle();
    ASSERT_TRUE(garage.TurntableVehicle());
    EXPECT_EQ(garage.TurntableVehicle()->Name(), "GT-7(Clone)");
    EXPECT_FLOAT_EQ(orbit->refMinScroll, 16.0f);
    EXPECT_FLOAT_EQ(orbit->refMaxScroll, 30.0f);
    ASSERT_EQ(orbit->refSpecialPosList.size(), 1u);
    menu.world.StepSeconds(2.0);
    const float distance = -orbit->Cam->LocalPosition().z;
    EXPECT_GE(distance, 15.9f) << "the camera drifted out to the new minimum";
    orbit->NewCamPosition(0);
    menu.world.StepSeconds(0.8);
    // The idle sweep that ran before the glide keeps turning the yaw a little after it.
    EXPECT_NEAR(orbit->currentYRot, 90.0f, 0.5f);
    EXPECT_NEAR(-orbit->Cam->LocalPosition().z, 25.0f, 0.05f);
}

TEST(GarageOrbit, ACustomisationSectionWithItsOwnViewGlidesTheOrbitCameraThere) {
    Menu menu;
    // The orbit camera's group shows with the garage's page.
    CanvasMainMenuManager::OpenPage(2);
    menu.world.StepSeconds(1.0);
    OrbitalCam* orbit = Engine::Object::FindInScene<OrbitalCam>(true);
    CustomizationManager* page = Engine::Object::FindInScene<CustomizationManager>(true);
    ASSERT_TRUE(orbit && page && InfoVehicle::instance && InfoVehicleCustomization::instance);
    orbit->EnableOrbitalMovement();
    const int car = InfoVehicle::instance->currentVehicleDisplayedInTheGarage;
    auto& sections = InfoVehicleCustomization::instance->CustomizationVehicleList[static_cast<std::size_t>(car)].Vehicle;
    ASSERT_GE(sections.size(), 2u);
    sections[0].orbitalState = InfoVehicleCustomization::OrbitalState::NewPosition;
    sections[0].newCamPosition = {25.0f, 70.0f, 13.0f};
    sections[1].orbitalState = InfoVehicleCustomization::OrbitalState::KeepPosition;
    sections[1].newCamPosition = {60.0f, -40.0f, 19.0f};
    page->NewOrbitalPosition(sections[1].Name);
    menu.world.StepSeconds(0.8);
    EXPECT_NEAR(orbit->currentXRot, 10.0f, 0.5f) << "a section that keeps the view leaves the camera";
    page->NewOrbitalPosition(sections[0].Name);
    EXPECT_FALSE(orbit->allowsCameraMovement) << "the player cannot orbit during the glide";
    menu.world.StepSeconds(0.8);
    EXPECT_FLOAT_EQ(orbit->currentXRot, 25.0f);
    EXPECT_NEAR(-orbit->Cam->LocalPosition().z, 13.0f, 0.05f);
    EXPECT_TRUE(orbit->allowsCameraMovement);
}

TEST(SoundPage, TheMenusSoundPageShowsTheSavedVolumesMovesTheMixerAndSavesOnLeaving) {
    Menu menu;
    ASSERT_TRUE(SoundUIManager::instance && SoundManager::instance && SaveManager::instance);
    EXPECT_TRUE(SoundUIManager::instance->B_InitSliders());
    const auto& sliders = SoundUIManager::instance->slidersList;
    ASSERT_EQ(sliders.size(), 5u);
    EXPECT_FLOAT_EQ(sliders[1]->Value(), 0.8f);
    EXPECT_FLOAT_EQ(sliders[2]->Value(), 0.7f);
    sliders[1]->SetValue(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::instance->GetLevel("MusicVol"), -40.0f);
    EXPECT_EQ(SaveManager::instance->LoadDAT("AM"), "1:0.8:0.7:1:1:");
    SoundUIManager::instance->ExitAudioMenu();
    EXPECT_EQ(SaveManager::instance->LoadDAT("AM"), "1:0.5:0.7:1:1:");
    EXPECT_EQ(menu.world.Log().Count(Engine::LogType::Error), 0u);
}

// The menu's own event system, cursor and cameras as its description places them: the framework's
// holder reaches the event system, the cursor goes through the mouse manager, the main menu shows
// the showcase camera travelling its loop, and the mode page hands over to the garage's orbit.
TEST(MenuScene, EventSystemCursorAndCamerasArePlaced) {
    Menu menu;
    ASSERT_TRUE(KQ_EventSystem::instance);
    EXPECT_EQ(KQ_EventSystem::instance->eventSystem.Get(), Engine::EventSystem::Current());
    ASSERT_TRUE(MouseManager::instance);
    VehicleSide::Get().CursorVisibility(false);
    EXPECT_FALSE(Engine::Input::CursorVisible());
    VehicleSide::Get().CursorVisibility(true);
    EXPECT_TRUE(Engine::SceneObject::Find("MenuEventSystem")->GetComponent<buttonValidation>());

    Engine::SceneObject* showcase = Engine::SceneObject::Find("MenuShowcase");
    Engine::SceneObject* camera = Engine::SceneObject::Find("ShowcaseCamera");
    ASSERT_TRUE(showcase && camera && MenuCameraManager::instance);
    EXPECT_TRUE(showcase->ActiveSelf());
    const Engine::Vector3 before = camera->GetTransform().Position();
    menu.world.StepSeconds(1.0);
    EXPECT_GT((camera->GetTransform().Position() - before).SqrMagnitude(), 0.1f);
    CanvasMainMenuManager::OpenPage(1);
    menu.world.StepSeconds(1.0);
    EXPECT_FALSE(showcase->ActiveSelf());
    EXPECT_TRUE(Engine::SceneObject::Find("GarageOrbit")->ActiveSelf());
}

// The menu's small animations as its description places them: the main menu's background turns
// and its hint glides; the after-race page's title underline grows and its strip slides as the
// page opens, and a tap on its title replays both through the page sequences; a locked card's
// reason box slides up while its card is highlighted.
TEST(MenuScene, ThePagesAnimationsRun) {
    Menu menu;
    const auto rect = [](const char* name) { return Engine::SceneObject::Find(name)->GetComponent<Engine::RectTransform>(); };
    Engine::SceneObject* piece = Engine::SceneObject::Find("BgPiece0");
    ASSERT_TRUE(piece && Engine::SceneObject::Find("HintArrow"));
    const float angle = piece->GetTransform().LocalEulerAngles().z;
    Engine::SceneObject* hint = Engine::SceneObject::Find("HintArrow");
    const Engine::Vector3 at = hint->GetTransform().LocalPosition();
    menu.world.StepSeconds(0.5);
    EXPECT_NE(piece->GetTransform().LocalEulerAngles().z, angle);
    EXPECT_NE(hint->GetTransform().LocalPosition().y, at.y);

    CanvasMainMenuManager::OpenPage(17);
    menu.world.StepSeconds(2.0);
    ASSERT_TRUE(Engine::SceneObject::Find("Title17Underline") && Engine::SceneObject::Find("AfterRaceStrip") && Engine::SceneObject::Find("BtnAnotherRace"));
    EXPECT_GT(rect("Title17Underline")->SizeDelta().x, 0.0f);
    Engine::RectTransform* strip = rect("AfterRaceStrip");
    EXPECT_FLOAT_EQ(strip->Pivot().x, 1.0f);
    // A tap on the title replays the flourish through the page sequences: the strip starts over.
    Engine::SceneObject::Find("Title17")->GetComponent<ButtonCustom>()->OnClickKQ();
    menu.world.StepSeconds(0.4);
    EXPECT_LT(strip->Pivot().x, 1.0f);
    menu.world.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(strip->Pivot().x, 1.0f);
    CanvasMainMenuManager::OpenPage(2);

    // Harbour Run, second on the track show, is locked: its reason box rises with the highlight.
    auto& globals = DataRef::instance->mainMenuBuildInSceneID;
    globals.b_DesktopOtherUIEnterSelect = globals.b_MobileUIEnterSelect = true;
    menu.world.StepSeconds(1.0);
    SlideShow* tracks = nullptr;
    for (auto* show : Engine::Object::FindAllInScene<SlideShow>(true))
        if (show->GetSceneObject().Name() == "TrackSlideShow") tracks = show;
    ASSERT_TRUE(tracks);
    tracks->MoveRight();
    menu.world.StepSeconds(2.0);
    Engine::SceneObject* card = tracks->listSquare[static_cast<std::size_t>(tracks->whichSelectedInList)].Get();
    auto* lock = card->GetComponentInChildren<SlideShowLockInfo>(true);
    ASSERT_TRUE(lock && lock->LockShown());
    EXPECT_FLOAT_EQ(lock->Grp_InfoTxt->GetComponent<Engine::RectTransform>()->Pivot().y, 0.0f);
}

// The controls page opens behind the menu's wipe: the overlay closes over the screen, the pages
// swap behind it, and it opens again.
TEST(MenuScene, TheControlsPageOpensBehindAWipe) {
    Menu menu;
    ASSERT_TRUE(TransitionManager::instance);
    Engine::SceneObject* wipe = TransitionManager::instance->objCanvasTransition.Get();
    ASSERT_TRUE(wipe);
    CanvasMainMenuManager::OpenPage(10);
    menu.world.StepSeconds(0.2);
    EXPECT_TRUE(TransitionManager::instance->isTransitionOn);
    EXPECT_TRUE(wipe->ActiveSelf());
    EXPECT_GT(wipe->GetTransform().LocalScale().x, 0.0f);
    menu.world.StepSeconds(2.0);
    EXPECT_FALSE(TransitionManager::instance->isTransitionOn);
    EXPECT_FALSE(wipe->ActiveSelf());
    EXPECT_EQ(CanvasMainMenuManager::instance->currentSelectedPage, 10);
    EXPECT_TRUE(menu.world.Log().Has(Engine::LogType::Info, "Transition Done"));
}

} // namespace
} // namespace Arcade::Testing

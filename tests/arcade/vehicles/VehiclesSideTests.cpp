// The vehicles side's answers to the kernel, read from the scene's own components.
#include <gtest/gtest.h>

#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "arcade/vehicles/camera/MenuCameraManager.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Each question must get a neutral answer when the scene holds none of the components: nothing to
// wait for, a count of zero, a null pointer or an empty list.
TEST(VehiclesSide, WithoutTheScenesComponentsItAnswersQuietly) {
    Engine::Testing::TestWorld world;
    // Puts the vehicles side in place for this scope. It has to exist before Get is called, since
    // Get is expected to return that same shared object.
    const ScopedVehicleSide installed;
    VehicleSide& side = VehicleSide::Get();
    EXPECT_EQ(&side, &VehiclesSide::Shared());
    // True stands for finished here. A caller that waits for loading would never get on if a
    // missing component answered false.
    EXPECT_TRUE(side.B_LoadGroupVolumes());
    EXPECT_TRUE(side.Bool_LoadAllInputs());
    EXPECT_EQ(side.PlayerCount(), 0);
    // An id of 0 means that no subscription was made. Unsubscribe accepts it, so a caller can hand
    // back whatever it was given.
    EXPECT_EQ(side.SubscribeKeyDown(0, 1, [] {}), 0u);
    side.Unsubscribe(0);
    EXPECT_EQ(side.Mixer(), nullptr);
    EXPECT_EQ(side.MusicClip(1), nullptr);
    // These calls have no result to compare. The test is that they return normally with no
    // component and no clip to work on.
    side.PlaySfx(1, 0.5f);
    side.MCrossFade(1.0f, nullptr, 0, -1.0f);
    EXPECT_FALSE(side.IsMusicFading());
    EXPECT_TRUE(side.VehiclesInScenes().empty());
}

TEST(VehiclesSide, ButtonsReachTheInputTableAndLeaveItCleanly) {
    Engine::Testing::TestWorld world;
    const ScopedVehicleSide installed;
    auto& inputs = world.CreateObject("Inputs").AddComponent<InfoInputs>();
    inputs.ListOfInputsForEachPlayer.resize(2);
    // Eleven buttons for each player make index 2 valid and index 42 out of range, which is
    // refused with id 0.
    for (auto& p : inputs.ListOfInputsForEachPlayer) p.listOfButtons.resize(11);
    VehicleSide& side = VehicleSide::Get();
    EXPECT_EQ(side.PlayerCount(), 2);
    int pressed = 0;
    const auto id = side.SubscribeKeyDown(1, 2, [&] { ++pressed; });
    ASSERT_NE(id, 0u);
    EXPECT_EQ(side.SubscribeKeyDown(1, 42, [&] { ++pressed; }), 0u);
    // Fires the button's event directly, so no key or frame is needed.
    inputs.Slot(1, 2)->OnGetKeyDownReceived.Invoke();
    EXPECT_EQ(pressed, 1);
    side.Unsubscribe(id);
    inputs.Slot(1, 2)->OnGetKeyDownReceived.Invoke();
    EXPECT_EQ(pressed, 1);
    // A handler of a table gone with its scene is forgotten without touching the new table.
    const auto stale = side.SubscribeKeyDown(0, 0, [&] { ++pressed; });
    // Destroyed at once and not at the end of a frame, so the old table is gone before the new one
    // is created.
    Engine::Object::DestroyImmediate(&inputs.GetSceneObject());
    auto& next = world.CreateObject("Inputs2").AddComponent<InfoInputs>();
    next.ListOfInputsForEachPlayer.resize(1);
    next.ListOfInputsForEachPlayer[0].listOfButtons.resize(11);
    // Takes the same player and button as the stale handler, which is where a mix-up of the two
    // would show. It adds 10 so the total tells who ran: 1 + 10 = 11 is right, 1 would mean the
    // fresh handler was removed and 12 that the stale one still ran.
    const auto fresh = side.SubscribeKeyDown(0, 0, [&] { pressed += 10; });
    side.Unsubscribe(stale);
    next.Slot(0, 0)->OnGetKeyDownReceived.Invoke();
    EXPECT_EQ(pressed, 11);
    // The handler refers to a local counter while the side is a shared object, so it is taken out
    // before the counter goes away.
    side.Unsubscribe(fresh);
}

// Builds the components one at a time and asks the side after each, so an answer has to come from
// the scene as it stands and not from an earlier look.
TEST(VehiclesSide, SoundMusicCamerasAndVehiclesComeFromTheScene) {
    Engine::Testing::TestWorld world;
    const ScopedVehicleSide installed;
    VehicleSide& side = VehicleSide::Get();
    auto& sound = world.CreateObject("Sound").AddComponent<SoundManager>();
    sound._AudioMixer = Engine::AudioMixer::Create("Arcade");
    sound._AudioMixer->ExposeParameter("CarEngineVol", 0.0f);
    // The component holds the mixer, and the side hands out a plain pointer to that same object.
    EXPECT_EQ(side.Mixer(), sound._AudioMixer.get());

    auto& sfx = world.CreateObject("Sfx").AddComponent<SfxList>();
    sfx.listAudioClip = {Engine::AudioClip::Create("Click", 0.2f), Engine::AudioClip::Create("Coin", 0.5f)};
    auto& fx = world.CreateObject("Fx").AddComponent<SoundFxManager>();
    Engine::SceneObject& card = world.CreateObject("Card");
    auto& source = card.AddComponent<Engine::AudioSource>();
    // The card starts switched off. An unknown effect must leave it so, while a valid one has to
    // switch it on before its source can play.
    card.SetActive(false);
    fx.listAudioSourceCards.push_back(Engine::Ref<Engine::AudioSource>(&source));
    side.PlaySfx(7, 1.0f); // no such effect
    EXPECT_FALSE(card.ActiveSelf());
    // Effects are numbered from 0, so 1 is Coin. The source is looked at one frame later.
    side.PlaySfx(1, 0.5f);
    world.StepFrame();
    EXPECT_EQ(source.ClipName(), "Coin");
    EXPECT_TRUE(source.IsPlaying());

    auto& list = world.CreateObject("Musics").AddComponent<MusicList>();
    list.ListAudioClip = {Engine::AudioClip::Create("Loading", 9.0f), Engine::AudioClip::Create("Menu", 9.0f)};
    EXPECT_EQ(side.MusicClipCount(), 2);
    EXPECT_EQ(side.MusicClip(1)->Name(), "Menu");
    // With two clips, index 2 is the first one past the end and gives null.
    EXPECT_EQ(side.MusicClip(2), nullptr);

    Engine::SceneObject& marked = world.CreateObject("Marked");
    marked.AddComponent<IgnorePause>();
    EXPECT_TRUE(side.IgnoresPause(marked));
    EXPECT_FALSE(side.IgnoresPause(card));

    auto& cams = world.CreateObject("Cams").AddComponent<MenuCameraManager>();
    // The marked object is used again as a camera group; its pause mark has no part in this check.
    cams.grpCamList.push_back(Engine::Ref<Engine::SceneObject>(&marked));
    ASSERT_EQ(side.MenuCameraGroups().size(), 1u);

    Engine::SceneObject& car = world.CreateObject("Car");
    car.AddComponent<VehiclePrefabInit>();
    Engine::SceneObject& parked = world.CreateObject("Parked");
    parked.AddComponent<VehiclePrefabInit>();
    // A vehicle that is switched off must not be listed, so of the two set-up components one is
    // reported.
    parked.SetActive(false);
    const auto vehicles = side.VehiclesInScenes();
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0], &car);
    EXPECT_TRUE(side.InitVehicle(marked, 0, 0, 0)); // no set-up component: nothing to wait for
}

} // namespace
} // namespace Arcade::Testing

// The main menu's sound as the game wires it: the vehicles side installed, the boot loads the "AM"
// record, the menu music plays and the coin reward sounds on the effect pool.
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/vehicles/audio/MusicPlayers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

TEST(ArcadeAudio, TheMainMenuBootsItsMixerMusicAndEffects) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    // Installed before the scene is built, so the scene's objects can find the vehicles side as
    // they start. Being declared after the world, it is also destroyed before it.
    const ScopedVehicleSide installed;
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", world.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    // The boot runs over stepped frames, so four simulated seconds must pass before its results
    // can be checked.
    world.StepSeconds(4.0);
    ASSERT_TRUE(IntroInfo::instance && IntroInfo::instance->bootDone);
    ASSERT_TRUE(SaveManager::instance);
    // Compared as exact text, trailing colon included.
    EXPECT_EQ(SaveManager::instance->LoadDAT("AM"), "1:0.8:0.7:1:1:");
    Engine::AudioMixer* mixer = VehicleSide::Get().Mixer();
    ASSERT_NE(mixer, nullptr);
    // Both start values differ from the expected ones (-1 against 0, 0 against -24), so a GetFloat
    // that returned true without writing its output would still fail.
    float engine = -1.0f, ambiance = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("CarEngineVol", engine));
    EXPECT_FLOAT_EQ(engine, 0.0f);
    EXPECT_TRUE(mixer->GetFloat("AmbianceVol", ambiance));
    EXPECT_FLOAT_EQ(ambiance, -24.0f);

    ASSERT_TRUE(MusicManager::instance);
    Engine::AudioSource* music = MusicManager::instance->CurrentSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->ClipName(), "Menu");
    EXPECT_FALSE(VehicleSide::Get().IsMusicFading());

    VehicleSide::Get().PlaySfx(1, 0.5f);
    world.StepFrame();
    bool coin = false;
    // The test does not assume which source of the pool takes the effect, so it scans them all and
    // accepts one that is still playing the clip after a single frame.
    for (auto& card : SoundFxManager::instance->listAudioSourceCards) coin = coin || (card->IsPlaying() && card->ClipName() == "Coin");
    EXPECT_TRUE(coin);
    // Checked last, so it covers the scene build, the boot, the music and the effect together.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

} // namespace
} // namespace Arcade::Testing

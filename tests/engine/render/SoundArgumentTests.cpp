/*
 * Checks that a method taking a clip pointer is registered with its own argument kind and refuses
 * other values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/MethodRegistry.h"
#include "engine/render/AudioClip.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

class Jingle : public Component {
public:
    std::vector<std::string> heard;
    void PlayClip(const AudioClip* clip) { heard.push_back(std::string("Play ") + (clip ? clip->Name() : "none")); }
};

TEST(SoundArguments, AreAKindOfTheirOwnInTheMethodRegistry) {
    // No kind is passed; it has to follow from the parameter type of the method.
    MethodRegistry::Register("PlayClip", &Jingle::PlayClip);
    TestWorld world;
    Jingle& jingle = world.CreateObject().AddComponent<Jingle>();
    EXPECT_EQ(MethodRegistry::Find(jingle, "PlayClip")->argument, MethodKind::Sound);
    auto clip = AudioClip::Create("beep", 0.5f);
    EXPECT_EQ(MethodRegistry::Invoke(jingle, "PlayClip", MethodValue(clip.get())), InvokeStatus::Invoked);
    // A mismatch is reported before the method runs, so only one entry is heard.
    EXPECT_EQ(MethodRegistry::Invoke(jingle, "PlayClip", MethodValue(3)), InvokeStatus::WrongArgument);
    EXPECT_THAT(jingle.heard, ::testing::ElementsAre("Play beep"));
}

} // namespace
} // namespace Engine::Testing

// Button sound, toggle button, text fader, mirrored camera, contact relay and frame counter.
#include "tests/race/hud/HudFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "race/hud/ButtonSound.h"
#include "race/ContactEventRelay.h"
#include "race/hud/FramerateCounter.h"
#include "race/hud/HudSeams.h"
#include "race/hud/InvertCamera.h"
#include "race/hud/ToggleButton.h"
#include "race/hud/RaceSubscription.h"
#include "race/hud/UITextFader.h"
#include "tests/support/PhysicsTestContext.h"

namespace HudTest {
namespace {

// Checks small components, mostly on bare objects: a test adds the component, sets its fields,
// steps the world so that it can bind or update, then presses a button or reads the result. The
// mirrored camera's render callbacks are called by hand in render order. The contact relay needs
// real collisions, so its test runs in a physics context instead of this fixture.
class SmallComponentsTest : public HudFixture {};

class RecordingAudio : public IHudAudio {
public:
    std::vector<std::string> played;
    void PlayUISound(const std::shared_ptr<const Engine::AudioClip>& clip) override {
        played.push_back(clip ? clip->Name() : "<none>");
    }
};

TEST_F(SmallComponentsTest, ButtonSoundPlaysThroughTheAudioManager) {
    RecordingAudio audio;
    Engine::SceneObject& go = world.CreateObject("Button");
    Engine::Button& button = go.AddComponent<Engine::Button>();
    ButtonSound& sound = go.AddComponent<ButtonSound>();
    sound.sound = Engine::AudioClip::Create("click", 0.1f);
    // Set before the first frame, because the click listener is bound only if an audio manager is
    // there; the quiet button below ends up with no listener.
    sound.audioManager = &audio;
    world.StepFrame();
    button.Press();
    EXPECT_EQ(std::vector<std::string>{"click"}, audio.played);

    Engine::SceneObject& quiet = world.CreateObject("Quiet");
    Engine::Button& other = quiet.AddComponent<Engine::Button>();
    quiet.AddComponent<ButtonSound>();
    world.StepFrame();
    EXPECT_EQ(0u, other.OnClick().ListenerCount()); // no audio manager: no action
}

TEST_F(SmallComponentsTest, ToggleButtonPressedTwiceRestoresTheObject) {
    Engine::SceneObject& target = world.CreateObject("Target");
    Engine::SceneObject& go = world.CreateObject("Button");
    Engine::Button& button = go.AddComponent<Engine::Button>();
    go.AddComponent<ToggleButton>().target = &target;
    world.StepFrame();
    button.Press();
    EXPECT_FALSE(target.ActiveSelf());
    button.Press();
    EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(SmallComponentsTest, TextFaderIsATriangleWave) {
    // At speed 1.5 the alpha rises for 1 / 1.5 = 0.6667 s and falls for as long. At 1.0 s the
    // phase is 1.5, half way down, hence 0.5.
    EXPECT_NEAR(0.0f, UITextFader::AlphaAt(0.0f, 1.5f), 1e-4f);
    EXPECT_NEAR(1.0f, UITextFader::AlphaAt(0.6667f, 1.5f), 1e-3f);
    EXPECT_NEAR(0.0f, UITextFader::AlphaAt(1.3333f, 1.5f), 1e-3f);
    EXPECT_NEAR(0.5f, UITextFader::AlphaAt(1.0f, 1.5f), 1e-4f);

    Engine::SceneObject& go = world.CreateObject("Label");
    Engine::Text& label = go.AddComponent<Engine::Text>();
    label.SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    UITextFader& fader = go.AddComponent<UITextFader>();
    world.StepSeconds(0.5);
    const Engine::Color c = label.GetColor();
    EXPECT_FLOAT_EQ(0.2f, c.r);
    EXPECT_FLOAT_EQ(0.6f, c.b);
    // The alpha follows real time since startup, so the expected value is read from the same
    // clock; the label keeps its own red and blue.
    EXPECT_NEAR(UITextFader::AlphaAt(Engine::Time::realtimeSinceStartup(), 1.5f), c.a, 1e-4f);
    EXPECT_EQ(c, fader.color);
}

TEST_F(SmallComponentsTest, FramerateCounterDoublesTheHalfSecondsFrames) {
    Engine::SceneObject& parent = world.CreateObject("Canvas");
    Engine::SceneObject& counterObject = world.CreateObject("Counter");
    counterObject.GetTransform().SetParent(&parent.GetTransform());
    // This sibling pushes the counter off the last place, so the counter has to move itself from
    // index 0 to 1.
    world.CreateObject("Later").GetTransform().SetParent(&parent.GetTransform());
    FramerateCounter& counter = counterObject.AddComponent<FramerateCounter>();
    counter.fpsText = &counterObject.AddComponent<Engine::Text>();
    counter.fpsColor = true;
    world.StepFrame(0.001);
    EXPECT_EQ(1, counterObject.GetTransform().GetSiblingIndex()); // drawn on top

    // 0.001 + 30 × 0.016677 = 0.5013 s passes the half second on the last step, so 31 frames are
    // doubled to 62.
    world.StepFrames(30, 0.5 / 30.0 + 1e-5); // 31 frames with the first one
    EXPECT_EQ("62 FPS", counter.fpsText->GetText());
    EXPECT_EQ(Engine::Color(0, 1, 0, 1), counter.fpsText->GetColor());
    // 14 × 0.035724 = 0.50014 s fills the next half second: 14 frames give 28, shown in yellow
    // instead of green. The added 1e-5 keeps rounding from leaving the sum just short.
    world.StepFrames(14, 0.5 / 14.0 + 1e-5);
    EXPECT_EQ("28 FPS", counter.fpsText->GetText());
    EXPECT_EQ(Engine::Color(1, 0.9215686f, 0.0156863f, 1), counter.fpsText->GetColor());
}

TEST_F(SmallComponentsTest, InvertCameraMirrorsOnlyWhileItRenders) {
    Engine::SceneObject& go = world.CreateObject("Mirror");
    Engine::Camera& camera = go.AddComponent<Engine::Camera>();
    InvertCamera& mirror = go.AddComponent<InvertCamera>();
    world.StepFrame();
    mirror.OnPreCull();
    const Engine::Matrix4x4 first = mirror.projectionMatrix;
    mirror.OnPreCull(); // applied to the camera's own settings again, not twice
    EXPECT_EQ(first(0, 0), mirror.projectionMatrix(0, 0));
    // Only x changes sign. Mirroring one axis reverses the winding of triangles, so culling has to
    // be inverted from OnPreRender until OnPostRender.
    EXPECT_LT(mirror.projectionMatrix(0, 0), 0.0f);
    EXPECT_GT(mirror.projectionMatrix(1, 1), 0.0f);
    (void)camera;
    mirror.OnPreRender();
    EXPECT_TRUE(mirror.invertCulling);
    mirror.OnPostRender();
    EXPECT_FALSE(mirror.invertCulling);
}

TEST(ContactEventRelayTest, AnyCarryingObjectRaisesTheSharedEvents) {
    Engine::Testing::PhysicsTestContext physics;
    int began = 0, ended = 0;
    // Declared after the counters and so destroyed before them, since the handlers hold references
    // to both.
    RaceSubscription<const Engine::Collision&> onBegin, onEnd;
    onBegin.Subscribe(ContactEventRelay::OnContactBeginEvent, [&began](const Engine::Collision&) { ++began; });
    onEnd.Subscribe(ContactEventRelay::OnContactEndEvent, [&ended](const Engine::Collision&) { ++ended; });
    Engine::SceneObject& box = physics.CreateBox("Crate", {0, 1, 0}, {1, 1, 1}, 1.0f);
    box.AddComponent<ContactEventRelay>();
    physics.Simulate(1.5f);
    EXPECT_EQ(1, began);
    // Thrown up at 8 m/s, the crate rises about 2 m in 0.3 s, so its contact ends and it has not
    // landed again.
    box.GetComponent<Engine::Rigidbody>()->SetVelocity({0, 8, 0});
    physics.Simulate(0.3f);
    EXPECT_EQ(1, ended);
}

} // namespace
} // namespace HudTest

/*
 * Turns the look and sound of the cars into log lines by reading their components; the cars
 * themselves are left untouched. Frame compares each car and a few scene-wide things with what it
 * saw a frame earlier and logs the changes, while Second logs a snapshot of the current values.
 * LinkGround has to run before anything asks the race links for cameras or flag rectangles, and
 * InitFlags is called repeatedly until it returns true. Second reports the gate only after Frame
 * has seen it pushed open.
 */
#include "app/lib/ArcadeCarWatch.h"

#include <cmath>
#include <cstdio>

#include "arcade/vehicles/audio/AudioSourceFollowPath.h"
#include "arcade/vehicles/audio/CarAudio.h"
#include "arcade/vehicles/audio/DetectVelocityVariation.h"
#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/audio/TrackSounds.h"
#include "arcade/vehicles/camera/CameraEffects.h"
#include "arcade/vehicles/car/CarBodyEffects.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/effects/CarVisuals.h"
#include "arcade/vehicles/effects/PropReactions.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Hinge.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/ui/Image.h"

namespace Vantor {
namespace {

// The precision comes from `decimals`, so 3.14159 gives "3.14" by default. Text beyond 31
// characters is cut off.
std::string Fixed(float v, int decimals = 2) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// The controller sits below the object that carries the vehicle's name, so the parent is asked
// first.
std::string NameOf(const Arcade::CarController& car) {
    const Engine::Transform* parent = car.GetTransform().Parent();
    return parent ? parent->GetSceneObject().Name() : car.GetSceneObject().Name();
}

// A source that is not playing counts as 0 whatever its volume is set to, so the figure tells what
// can be heard.
float Volume(const Engine::Ref<Engine::AudioSource>& s) { return s && s->IsPlaying() ? s->Volume() : 0.0f; }

std::string ClipName(const Engine::Ref<Engine::AudioSource>& s) { return s && s->Clip() ? s->Clip()->Name() : std::string("none"); }

// Pitch and roll as signed degrees.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Skid trails the cars have left behind lie at the top of their scene.
int TrailsLeft() {
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test. Without a current world the count is 0.
    int n = 0;
    if (const Engine::World* world = Engine::World::Current())
        for (const Engine::Scene* scene : world->LoadedScenes())
            for (const Engine::SceneObject* o : scene->GetRootSceneObjects())
                if (o->Name().rfind("SkidTrail", 0) == 0) ++n;
    return n;
}

} // namespace

// The links look the objects up by name at each call, so slot 0 finds "CamHolder0" even if it
// appeared after this ran. They keep a pointer to the world and must be reset before it goes away.
void ArcadeCarWatch::LinkGround(Engine::World& world) {
    Arcade::RaceLinks& links = Arcade::RaceLinks::Current();
    Engine::World* w = &world;
    links.raceCameraCarrier = [w](int slot) -> Engine::Transform* {
        Engine::SceneObject* holder = w->Find("CamHolder" + std::to_string(slot));
        return holder ? &holder->GetTransform() : nullptr;
    };
    links.playerFlagRect = [w](int player) -> Engine::Transform* {
        Engine::SceneObject* rect = w->Find("FlagRect" + std::to_string(player));
        return rect ? &rect->GetTransform() : nullptr;
    };
}

// False means call again next frame. True means the flags were started, or that the list or the
// manager does not exist and there is nothing to wait for. After true it should not be called
// again, since each full pass starts another fade routine.
bool ArcadeCarWatch::InitFlags() {
    Arcade::VehiclesVisibleByTheCamList* list = Arcade::VehiclesVisibleByTheCamList::instance.Get();
    Arcade::VehicleFlagManager* flags = Arcade::VehicleFlagManager::instance.Get();
    if (!list || !flags) return true;
    // The list of visible vehicles has to be ready before the flags are set up and allowed.
    if (!list->bInitVehiclesVisibleByCamera()) return false;
    flags->bInitVehicleFlag();
    flags->bFlagAllowed = true;
    flags->StartRoutine(flags->FlagColorFadeRoutine());
    return true;
}

void ArcadeCarWatch::Frame(const std::vector<Arcade::CarController*>& cars, double seconds) {
    // Cars are remembered by index, so callers must pass them in the same order each frame. New
    // entries start with the defaults in Seen.
    seen_.resize(cars.size());
    const std::string at = Fixed(static_cast<float>(seconds), 1) + " s: ";
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Arcade::CarController& car = *cars[i];
        Seen& s = seen_[i];
        const std::string name = NameOf(car);
        if (const auto* lights = car.GetComponent<KQ::Generics::VehicleLights>(); lights && lights->isBrakeLightOn != s.lights) {
            s.lights = lights->isBrakeLightOn;
            Engine::Debug::Log("[Drive] " + at + name + " brake lights " + (s.lights ? "on" : "off"));
        }
        // The first trail stands for all of them. Seen starts with trails shown, so nothing is
        // logged until they are hidden.
        if (const auto* trail = car.GetComponent<Arcade::VehicleTrail>(); trail && !trail->trailsList.empty() && trail->trailsList[0]) {
            const bool shown = trail->trailsList[0]->ActiveSelf();
            if (shown != s.trails) Engine::Debug::Log("[Drive] " + at + name + "'s trails " + (shown ? "shown again" : "hidden"));
            s.trails = shown;
        }
        if (const auto* detector = car.GetComponent<Arcade::DetectVelocityVariation>(); detector && detector->boostShake) {
            // The flag reads the other way round: while b_ShakeEnable is false, a shake is
            // running. Only its start is logged.
            const bool shaking = !detector->boostShake->b_ShakeEnable;
            if (shaking && !s.shaking)
                Engine::Debug::Log("[Drive] " + at + name + "'s camera shakes, " + Fixed(detector->boostShake->amplitudeX) + " sideways");
            s.shaking = shaking;
        }
        if (const auto* audio = car.GetComponent<Arcade::CarAudio>(); audio && audio->impact) {
            // A line comes when the sound goes from silent to playing; an impact that restarts it
            // while it still plays adds none.
            const bool playing = audio->impact->IsPlaying();
            if (playing && !s.impact)
                Engine::Debug::Log("[Drive] " + at + name + " impact sound " + ClipName(audio->impact) + " at " + Fixed(audio->impact->Volume()));
            s.impact = playing;
        }
        // The first scrape of each car is told: the sparks come and go with every touch.
        if (const auto* audio = car.GetComponent<Arcade::CarAudio>(); audio && audio->sparks && !s.sparksTold && audio->sparks->IsPlaying()) {
            s.sparksTold = true;
            // Collects the names of the spark objects active in this frame, separated by commas.
            // With none active the brackets are left out.
            std::string where;
            for (const auto& spark : audio->sparksParticleList)
                if (spark && spark->ActiveSelf()) where += (where.empty() ? "" : ", ") + spark->Name();
            Engine::Debug::Log("[Drive] " + at + name + " scrapes with sparks" + (where.empty() ? std::string() : " (" + where + ")"));
        }
    }
    // Any active source holding the "Whoosh" clip counts. Several at once give one line, and it is
    // credited to the first car.
    if (const Arcade::SoundFxManager* fx = Arcade::SoundFxManager::instance.Get()) {
        bool whoosh = false;
        for (const auto& source : fx->listAudioSourceCards)
            if (source && source->GetSceneObject().ActiveSelf() && ClipName(source) == "Whoosh") whoosh = true;
        if (whoosh && !whoosh_ && !cars.empty()) Engine::Debug::Log("[Drive] " + at + "whoosh as " + NameOf(*cars[0]) + " passes the gate");
        whoosh_ = whoosh;
    }
    if (const auto* gate = Engine::Object::FindInScene<Arcade::HingeAssistant>(); gate && gate->Hing) {
        // The remembered limits start at 0 and 0, so the first frame already logs the gate's
        // limits unless both are zero.
        const Engine::HingeLimits limits = gate->Hing->Limits();
        if (limits.min != gateLimits_[0] || limits.max != gateLimits_[1])
            Engine::Debug::Log("[Drive] " + at + gate->GetSceneObject().Name() + " swings " + Fixed(limits.min, 0) + " to " +
                               Fixed(limits.max, 0) + " degrees");
        gateLimits_[0] = limits.min;
        gateLimits_[1] = limits.max;
        const float angle = gate->Hing->Angle();
        if (!gateOpen_ && std::abs(angle) > 10.0f && !cars.empty())
            Engine::Debug::Log("[Drive] " + at + NameOf(*cars[0]) + " pushes " + gate->GetSceneObject().Name() + " open");
        // Once the gate has swung more than 10 degrees either way this stays true, even after it
        // falls back to 0. At -12 degrees the push is logged; later swings are not.
        gateOpen_ = gateOpen_ || std::abs(angle) > 10.0f;
    }
    if (const auto* speaker = Engine::Object::FindInScene<Arcade::SpeakerCommentary>(); speaker && speaker->aSource) {
        const bool playing = speaker->aSource->IsPlaying();
        // Logged at the start of playing only. The time is the position inside the clip, not the
        // time of the drive.
        if (playing && !speaker_)
            Engine::Debug::Log("[Drive] " + at + "the speaker plays " + ClipName(speaker->aSource) + " from " +
                               Fixed(speaker->aSource->GetTime(), 1) + " s");
        speaker_ = playing;
    }
}

void ArcadeCarWatch::Second(const std::vector<Arcade::CarController*>& cars, int second) const {
    const std::string head = "[Drive] " + std::to_string(second) + " s ";
    // Counted once for the whole scene, not per car, and printed after the cars' lines.
    const int trails = TrailsLeft();
    for (const Arcade::CarController* c : cars) {
        std::string line = head + NameOf(*c) + " looks:";
        if (const auto* sway = c->GetComponent<Arcade::CarBodyFakeMovement>(); sway && sway->grp_Body) {
            // Signed turns the upper half of the circle into negative angles: 358 becomes 358 -
            // 360 = -2, so a slight lean reads as a small number.
            const Engine::Vector3 e = sway->grp_Body->LocalEulerAngles();
            line += " body pitch " + Fixed(Signed(e.x), 1) + ", roll " + Fixed(Signed(e.z), 1) + ";";
        }
        if (const auto* skid = c->GetComponent<Arcade::CarSkidmark>()) {
            // An empty entry in the list is a trail not being laid now, so only the filled ones
            // are counted.
            int laying = 0;
            for (const auto& t : skid->listCurrentTrail) laying += t ? 1 : 0;
            line += " laying " + std::to_string(laying) + " skid trails";
            if (skid->grpParticle && skid->grpParticle->ActiveSelf()) line += " with smoke";
            line += ";";
        }
        if (const auto* audio = c->GetComponent<Arcade::CarAudio>())
            line += " sounds skid " + Fixed(Volume(audio->Skid)) + ", brake " + Fixed(Volume(audio->brake)) + ", " + ClipName(audio->surface) + " " +
                    Fixed(Volume(audio->surface)) + ", cabin " + Fixed(Volume(audio->Inside));
        Engine::Debug::Log(line);
    }
    Engine::Debug::Log(head + std::to_string(trails) + " skid trails left on the ground");
    if (const auto* flags = Arcade::VehicleFlagManager::instance.Get())
        for (std::size_t p = 0; p < flags->listPlayerFlagsInfo.size(); ++p) {
            // Stays empty when no flag is active for this player, and then no line is written. A
            // flag without an image is shown with alpha 0.
            std::string line;
            for (const auto& flag : flags->listPlayerFlagsInfo[p].listPlaneFlags)
                if (flag && flag->ActiveSelf()) {
                    const auto* image = flag->GetComponent<Engine::Image>();
                    line += " " + flag->Name() + " (alpha " + Fixed(image ? image->GetColor().a : 0.0f) + ")";
                }
            if (!line.empty()) Engine::Debug::Log(head + "player " + std::to_string(p + 1) + " sees" + line);
        }
    if (const auto* gate = Engine::Object::FindInScene<Arcade::HingeAssistant>(); gateOpen_ && gate && gate->Hing)
        Engine::Debug::Log(head + gate->GetSceneObject().Name() + " at " + Fixed(gate->Hing->Angle(), 0) + " degrees");
    // Every fifth second only. The position is printed as x and z, but the distance to the first
    // car also includes the height difference.
    if (second % 5 == 0)
        if (const auto* crowd = Engine::Object::FindInScene<Arcade::AudioSourceFollowPath>(); crowd && crowd->aSourceRefPos && !cars.empty()) {
            const Engine::Vector3 p = crowd->aSourceRefPos->Position();
            const float d = (p - cars[0]->GetTransform().Position()).Magnitude();
            Engine::Debug::Log(head + "crowd source at (" + Fixed(p.x, 1) + ", " + Fixed(p.z, 1) + "), " + Fixed(d, 1) + " m from " + NameOf(*cars[0]));
        }
}

} // namespace Vantor

/*
 * Turns race times, places and volumes into texts or converted numbers, builds audio sources and
 * colliders, and looks up scenes. The time texts share one path: a formatter turns away times that
 * are not positive, ToDuration splits the rest into parts, and Digits writes them into a local
 * buffer. CreateAudioSource needs the shared audioMixerSource hook set beforehand, or its sources
 * stay unrouted.
 */
#include "race/Helper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/GameScenes.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/render/MeshRenderer.h"

namespace {

// A race time as whole milliseconds, halves away from zero. Not-a-number and infinities have no
// duration; they are shown as "no time" by the callers.
struct Duration {
    std::int64_t hours, minutes, seconds, milliseconds;
};

bool ToDuration(float time, Duration& out) {
    if (!std::isfinite(time)) return false;
    // Rounding comes before the split so that a carry reaches the larger parts: 59.9996 s becomes
    // 60000 ms and shows as 01:00.000.
    const double ms = std::round(static_cast<double>(time) * 1000.0);
    // The cap keeps the cast inside the 64-bit range, and below 2^53 a double still holds whole
    // milliseconds exactly.
    if (std::fabs(ms) > 9.0e15) return false;
    std::int64_t total = static_cast<std::int64_t>(ms);
    out.milliseconds = total % 1000;
    total /= 1000;
    out.seconds = total % 60;
    total /= 60;
    out.minutes = total % 60;
    total /= 60;
    out.hours = total % 24; // the hours component drops whole days
    return true;
}

// The components are never negative here (callers take positive times only), so plain zero-padded
// digits are what the culture's "00" patterns give; written in place, these texts fit the string's
// own buffer and the HUD, which shows them every frame, allocates nothing for them.
char* Digits(char* out, std::int64_t value, int width) {
    // Room for any 64-bit value with its sign. The width is a minimum: 7 at width 3 gives 007,
    // while a longer number is written whole. The returned end is where the caller writes on.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto n = end - digits; n < width; ++n) *out++ = '0';
    for (const char* d = digits; d != end; ++d) *out++ = *d;
    return out;
}

std::string HoursText(const Duration& d) {
    char text[64];
    char* p = Digits(text, d.hours, 1);
    *p++ = 'h';
    *p++ = ' ';
    p = Digits(p, d.minutes, 2);
    *p++ = ':';
    p = Digits(p, d.seconds, 2);
    return std::string(text, p);
}

} // namespace

std::string Helper::Ordinal(int num) {
    if (num < 1) return std::to_string(num);
    // The last two digits decide first, since 11 to 13 take "th" whatever their last digit: 112
    // gives 112th, but 121 leaves 21 and gives 121st.
    const int hundred = num % 100;
    const char* suffix = "th";
    if (hundred < 11 || hundred > 13) {
        switch (num % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(num) + suffix;
}

std::string Helper::FormatLapTime(float time) {
    Duration d{};
    // The negated comparison also catches not-a-number, for which time > 0 is false, together with
    // zero and negative times.
    if (!(time > 0.0f) || !ToDuration(time, d)) return "--:--.---";
    if (d.hours < 1) {
        char text[64];
        char* p = Digits(text, d.minutes, 2);
        *p++ = ':';
        p = Digits(p, d.seconds, 2);
        *p++ = '.';
        p = Digits(p, d.milliseconds, 3);
        return std::string(text, p);
    }
    return HoursText(d);
}

std::string Helper::FormatMiscellaneousTime(float time) {
    Duration d{};
    if (!(time > 0.0f) || !ToDuration(time, d)) return "--:--";
    if (d.hours < 1) {
        char text[64];
        char* p = Digits(text, d.minutes, 2);
        *p++ = ':';
        // Milliseconds are dropped, not rounded into the seconds: 125.9 s gives 02:05.
        p = Digits(p, d.seconds, 2);
        return std::string(text, p);
    }
    return HoursText(d);
}

std::string Helper::FormatMilliSecondTime(float time) {
    Duration d{};
    if (!(time > 0.0f) || !ToDuration(time, d)) return "---";
    return "." + std::to_string(d.milliseconds);
}

float Helper::RoundToNearest1000(float num) {
    const float r = std::fmod(num, 1000.0f); // sign of num
    // For positive input r is the part above the last full thousand: 1499 leaves 499 and goes down
    // to 1000, 1500 leaves 500 and goes up to 2000.
    return r >= 500.0f ? num + 1000.0f - r : num - r;
}

// Zero has no finite logarithm, so silence gets a fixed floor of -144 dB; 0.5 gives about -6 dB.
float Helper::LinearToDecibel(float linear) { return linear == 0.0f ? -144.0f : 20.0f * std::log10(linear); }

float Helper::DecibelToLinear(float dB) { return std::pow(10.0f, dB / 20.0f); }

void Helper::SetCurveLinear(Engine::AnimationCurve& curve) {
    auto keys = curve.Keys();
    const int n = static_cast<int>(keys.size());
    for (int k = 0; k < n; ++k) {
        // Only the tangents of this copy change; time and value go back as they were, so keys
        // already handled do not disturb the slopes of later ones. Keys (0, 0) and (2, 10) get a
        // slope of 5 on their facing sides.
        Engine::Keyframe key = keys[static_cast<std::size_t>(k)];
        auto slope = [&keys](int a, int b) {
            const float dt = keys[static_cast<std::size_t>(b)].time - keys[static_cast<std::size_t>(a)].time;
            const float dv = keys[static_cast<std::size_t>(b)].value - keys[static_cast<std::size_t>(a)].value;
            return dv / dt;
        };
        key.inTangent = k == 0 ? 0.0f : slope(k - 1, k);
        key.outTangent = k == n - 1 ? 0.0f : slope(k, k + 1);
        curve.MoveKey(k, key);
    }
}

// While this is null, CreateAudioSource logs a warning and leaves its source without a mixer
// group.
Helper::AudioMixerSource Helper::audioMixerSource = nullptr;

namespace {

// These texts are searched for in the mixer, so they have to match its group names. Null makes
// CreateAudioSource skip the routing.
const char* GroupName(AudioGroup group) {
    switch (group) {
    case AudioGroup::Vehicle: return "Vehicle";
    case AudioGroup::Engine: return "Engine";
    case AudioGroup::Tyre: return "Tyre";
    case AudioGroup::Collision: return "Collision";
    case AudioGroup::UI: return "UI";
    case AudioGroup::Music: return "Music";
    case AudioGroup::NONE: break;
    }
    return nullptr;
}

// The box around the mesh renderers under `transform` (inactive objects left out), grown from a
// zero box at its position, taken with the object turned to no rotation.
Engine::Bounds MeshBounds(Engine::Transform& transform) {
    // The object's position belongs to the box from the start, so the box can reach beyond the
    // meshes; with no active mesh its size stays zero.
    Engine::Bounds box(transform.Position(), Engine::Vector3::zero);
    for (Engine::MeshRenderer* mesh : transform.GetComponentsInChildren<Engine::MeshRenderer>(false))
        box.Encapsulate(mesh->GetBounds());
    return box;
}

} // namespace

Engine::AudioSource& Helper::CreateAudioSource(std::shared_ptr<const Engine::AudioClip> clip, float volume, bool loop,
                                               bool playImmediately, Engine::Transform* parent, AudioGroup group) {
    Engine::SceneObject& holder = Engine::SceneObject::Create("audiosource " + (clip ? clip->Name() : std::string()));
    holder.GetTransform().SetParent(parent, false);
    holder.GetTransform().SetLocalPosition(Engine::Vector3::zero);
    holder.GetTransform().SetLocalRotation(Engine::Quaternion::identity);
    Engine::AudioSource& source = holder.AddComponent<Engine::AudioSource>();
    // The clip is moved away here, so its name had to be read earlier, for the holder.
    source.SetClip(std::move(clip));
    source.SetVolume(volume);
    source.SetLoop(loop);
    source.SetSpatialBlend(1.0f);
    source.SetDopplerLevel(0.0f);
    const std::shared_ptr<Engine::AudioMixer> mixer = audioMixerSource ? audioMixerSource(AudioMixerResource) : nullptr;
    if (!mixer) {
        Engine::Debug::LogWarning("AudioMixer not found! Could not assign an output audio mixer group to the audiosource.");
    } else if (const char* name = GroupName(group)) {
        // Without a group of that name the source stays on the mixer's default output.
        const auto groups = mixer->FindMatchingGroups(name);
        if (!groups.empty()) source.SetOutputAudioMixerGroup(groups.front());
    }
    if (playImmediately) source.Play();
    return source;
}

Engine::Vector3 Helper::GetBoundsSize(Engine::Transform& transform) {
    const Engine::Quaternion rotation = transform.Rotation();
    // Without rotation the world axes are the object's own, so axis-aligned mesh boxes fit it
    // tightly. A car 2 m by 4.5 m turned by 45 degrees would otherwise measure about 4.6 m both
    // ways. The old rotation has to be put back before returning.
    transform.SetRotation(Engine::Quaternion::identity);
    const Engine::Bounds box = MeshBounds(transform);
    transform.SetRotation(rotation);
    return box.Size();
}

Engine::BoxCollider& Helper::CreateBoundingBox(Engine::Transform& transform, const std::string& colliderName,
                                               bool isTrigger) {
    Engine::SceneObject& holder = Engine::SceneObject::Create(colliderName);
    Engine::BoxCollider& collider = holder.AddComponent<Engine::BoxCollider>();
    holder.GetTransform().SetParent(&transform, false);
    holder.GetTransform().SetLocalPosition(Engine::Vector3::zero);
    holder.GetTransform().SetLocalRotation(Engine::Quaternion::identity);
    const Engine::Quaternion rotation = transform.Rotation();
    transform.SetRotation(Engine::Quaternion::identity);
    const Engine::Bounds box = MeshBounds(transform);
    collider.SetSize(box.Size());
    // The holder sits at the object's origin, so the center is an offset from there. It is taken
    // before the rotation is restored, while world and object axes still agree.
    collider.SetCenter(box.center - transform.Position());
    collider.SetIsTrigger(isTrigger);
    transform.SetRotation(rotation);
    return collider;
}

bool Helper::DoesSceneExist(const std::string& sceneName, const std::vector<std::string>& buildScenePaths) {
    // Starting at 1 passes over the boot scene, so an empty or single-entry list gives false.
    for (std::size_t i = 1; i < buildScenePaths.size(); ++i) {
        const std::string& path = buildScenePaths[i];
        const std::size_t slash = path.rfind('/');
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        const std::size_t dot = path.rfind('.');
        // A dot in a folder name is no extension: in Scenes.v2/Oval the last dot lies before the
        // name, which then runs to the end.
        const std::size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
        if (path.compare(start, end - start, sceneName) == 0 && end - start == sceneName.size()) return true;
    }
    return false;
}

bool Helper::DoesSceneExist(const std::string& sceneName) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) return false;
    // The boot scene goes first because the overload skips index 0. The filter below keeps its key
    // from entering again at a later index, where it would be found.
    std::vector<std::string> build{GameScenes::BootScene};
    for (std::string& key : content->Registry().SceneKeys())
        if (key != GameScenes::BootScene) build.push_back(std::move(key));
    return DoesSceneExist(sceneName, build);
}

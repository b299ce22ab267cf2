#pragma once
// Small functions shared by the race code: the time and place texts of every race display (their
// exact shapes are the race's visible vocabulary), unit conversions, the factory of the race's audio
// sources, the bounding box of a car's meshes, a check for a scene in the build and a curve helper.
// No state of its own; the audio mixer comes from whoever serves the built-in mixers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationCurve;
class AudioClip;
class AudioMixer;
class AudioSource;
class BoxCollider;
class Transform;
struct Vector3;
} // namespace Engine
class ChampionshipManager;
struct ChampionshipProfile;

// Groups of the race audio mixer, by name.
enum class AudioGroup { NONE, Vehicle, Engine, Tyre, Collision, UI, Music };

class Helper {
public:
    // "1st", "2nd", "3rd", "4th", "11th"...; below 1 the number alone.
    static std::string Ordinal(int num);
    // "--:--.---" for no time; "01:02.250"; from an hour on "1h 05:07".
    static std::string FormatLapTime(float time);
    // "--:--" for no time; "02:05"; from an hour on "1h 00:00".
    static std::string FormatMiscellaneousTime(float time);
    // "---" for no time; otherwise "." and the milliseconds, not padded (".5" for 2.005 s).
    static std::string FormatMilliSecondTime(float time);

    static float ULerp(float from, float to, float value) { return to * value + (1.0f - value) * from; }
    static float RoundToNearest1000(float num);
    static float Square(float f) { return f * f; }
    static float LinearToDecibel(float linear);
    static float DecibelToLinear(float dB);
    static float KmToMiles(float value) { return value * 0.621371f; }
    static float MetersToFeet(float value) { return value * 3.281f; }
    static float MetersToYards(float value) { return value * 1.1f; }

    // Tangents become the slopes to the neighbouring keys (0 at the ends).
    static void SetCurveLinear(Engine::AnimationCurve& curve);

    // Where the built-in audio mixers come from, by resource name; null when nothing serves them.
    // The race scene's audio manager serves its mixer while it lives.
    using AudioMixerSource = std::shared_ptr<Engine::AudioMixer> (*)(std::string_view name);
    static AudioMixerSource audioMixerSource;
    static constexpr const char* AudioMixerResource = "AudioMixer";

    // A positional source on a new object "audiosource <clip name>" under `parent` (at its origin),
    // without Doppler, routed to the first group of the "AudioMixer" mixer whose path matches the
    // group's name (unrouted for NONE, or with a warning when there is no mixer).
    static Engine::AudioSource& CreateAudioSource(std::shared_ptr<const Engine::AudioClip> clip, float volume,
                                                  bool loop, bool playImmediately, Engine::Transform* parent,
                                                  AudioGroup group);

    // A new object "Championship" with a championship manager for `profile`. Defined with the
    // championship (race scoring), which callers link.
    static ChampionshipManager& CreateChampionship(const ChampionshipProfile& profile);

    // The size of the box around the mesh renderers of the object and its active descendants,
    // measured along the object's own axes, from a zero box at its position.
    static Engine::Vector3 GetBoundsSize(Engine::Transform& transform);
    // A box collider on a new child `colliderName` that encloses those meshes.
    static Engine::BoxCollider& CreateBoundingBox(Engine::Transform& transform, const std::string& colliderName,
                                                 bool isTrigger);

    // Whether a scene of that name is in the build list, its first (boot) scene left out: the file
    // names of the paths, between the last "/" and the last ".", compared exactly.
    static bool DoesSceneExist(const std::string& sceneName, const std::vector<std::string>& buildScenePaths);
    // The same over the game's build list: the boot scene, then the other registered scenes.
    static bool DoesSceneExist(const std::string& sceneName);
};

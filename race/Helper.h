#pragma once
// Small functions shared by the race code: the time and place texts of every race display (their
// exact shapes are the race's visible vocabulary), unit conversions and a curve helper. No state.
#include <string>

namespace Engine {
class AnimationCurve;
}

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
};

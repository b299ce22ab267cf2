#include "race/Helper.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/format/StringFormat.h"
#include "engine/math/AnimationCurve.h"

namespace {

// A race time as whole milliseconds, halves away from zero. Not-a-number and infinities have no
// duration; they are shown as "no time" by the callers.
struct Duration {
    std::int64_t hours, minutes, seconds, milliseconds;
};

bool ToDuration(float time, Duration& out) {
    if (!std::isfinite(time)) return false;
    const double ms = std::round(static_cast<double>(time) * 1000.0);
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

std::string HoursText(const Duration& d) {
    return Engine::StringFormat::Format("{0}h {1:00}:{2:00}", static_cast<long long>(d.hours),
                                        static_cast<long long>(d.minutes), static_cast<long long>(d.seconds));
}

} // namespace

std::string Helper::Ordinal(int num) {
    if (num < 1) return std::to_string(num);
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
    if (!(time > 0.0f) || !ToDuration(time, d)) return "--:--.---";
    if (d.hours < 1)
        return Engine::StringFormat::Format("{0:00}:{1:00}.{2:000}", static_cast<long long>(d.minutes),
                                            static_cast<long long>(d.seconds), static_cast<long long>(d.milliseconds));
    return HoursText(d);
}

std::string Helper::FormatMiscellaneousTime(float time) {
    Duration d{};
    if (!(time > 0.0f) || !ToDuration(time, d)) return "--:--";
    if (d.hours < 1)
        return Engine::StringFormat::Format("{0:00}:{1:00}", static_cast<long long>(d.minutes),
                                            static_cast<long long>(d.seconds));
    return HoursText(d);
}

std::string Helper::FormatMilliSecondTime(float time) {
    Duration d{};
    if (!(time > 0.0f) || !ToDuration(time, d)) return "---";
    return "." + std::to_string(d.milliseconds);
}

float Helper::RoundToNearest1000(float num) {
    const float r = std::fmod(num, 1000.0f); // sign of num
    return r >= 500.0f ? num + 1000.0f - r : num - r;
}

float Helper::LinearToDecibel(float linear) { return linear == 0.0f ? -144.0f : 20.0f * std::log10(linear); }

float Helper::DecibelToLinear(float dB) { return std::pow(10.0f, dB / 20.0f); }

void Helper::SetCurveLinear(Engine::AnimationCurve& curve) {
    auto keys = curve.Keys();
    const int n = static_cast<int>(keys.size());
    for (int k = 0; k < n; ++k) {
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

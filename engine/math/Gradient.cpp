/*
 * Evaluates a ramp by sampling the colour keys and the alpha keys separately at the same clamped
 * time. SetKeys leaves both lists sorted and non-empty, and Sample depends on both: it reads the
 * first and last key unchecked and stops at the first key not before t.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {
// Shared walk over either key list; Key has `time`, Value(key) gives what is blended.
template <typename Key, typename Value, typename Mix>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value value, Mix mix) {
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (mode == GradientMode::Fixed) return value(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            // The previous key failed the test above, so t lies past it: keys at 0.2 and 0.6 with
            // t = 0.3 give f = 0.25.
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(value(keys[i - 1]), value(keys[i]), f);
        }
    }
    return value(keys.back());
}
} // namespace

Gradient::Gradient() : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys sharing a time keep the caller's order, which decides the two sides of a
    // hard edge.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = colorKeys.empty() ? std::vector<GradientColorKey>{{Color::white, 0.0f}} : std::move(colorKeys);
    alphaKeys_ = alphaKeys.empty() ? std::vector<GradientAlphaKey>{{1.0f, 0.0f}} : std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const float t = Math::Clamp01(time);
    Color c = Sample(
        colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    // Replaces the blended colour's alpha, so alpha stored in colour keys has no effect.
    c.a = Sample(
        alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Math::LerpUnclamped(a, b, f); });
    return c;
}

} // namespace Engine

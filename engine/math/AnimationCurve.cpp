/*
 * Evaluates and edits a curve made of keys, each with a time, a value and a slope on either side.
 * All editing paths keep keys_ sorted by time, because evaluation and insertion find their place
 * by binary search. Evaluate first brings a time outside the keys back into range, or holds an end
 * value, and then EvaluateInside blends the two keys around it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Keys with equal times are kept, in the order given, unlike in AddKey, which refuses them.
    // Such a pair makes a jump in the curve.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Same start and end time: a flat curve rather than an infinite slope.
    const float slope = timeStart == timeEnd ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    // The slopes facing each other equal that of the straight line, which makes the cubic segment
    // linear: from (0, 0) to (2, 4) both are 2. The outer slopes border no segment and stay 0.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float length = end - start;
    if (time < start || time > end) {
        const WrapMode mode = time < start ? preWrapMode : postWrapMode;
        // Wrapping works on the offset from the first key and adds start back, so a curve that
        // does not begin at time 0 repeats over its own span. With zero length there is nothing to
        // repeat, and the end values are held instead.
        if (length > 0.0f && mode == WrapMode::Loop) {
            time = start + Math::Repeat(time - start, length);
        } else if (length > 0.0f && mode == WrapMode::PingPong) {
            time = start + Math::PingPong(time - start, length);
        } else {
            return time < start ? keys_.front().value : keys_.back().value;
        }
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key strictly after `time`; the segment is the one before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // A time equal to a key's time selects the segment starting at that key. At the last key no
    // later one exists, so its value is returned directly.
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite slope marks a step: the left value holds until the next key's time. It must be
    // caught before the sum below, where infinity would spoil the result.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite weights. At s = 0 only h00 is 1 and at s = 1 only h01 is, so the curve meets
    // both keys. Slopes are per unit of time, hence the factor dt. With flat slopes from value 0
    // to 10, s = 0.25 gives h01 = 0.15625 and a result of 1.5625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    Keyframe key(time, value);
    const int index = AddKey(key);
    if (index < 0) return index;
    const std::size_t i = static_cast<std::size_t>(index);
    float slope = 0.0f;
    const bool hasPrev = i > 0;
    const bool hasNext = i + 1 < keys_.size();
    if (hasPrev && hasNext) {
        // Slope of the line between the two neighbours: inserting (1, 1) between (0, 0) and (2, 4)
        // gives 2. Times differ strictly, since AddKey rejected an equal one, so the divisor is
        // not zero. The neighbours' own slopes are left alone.
        slope = (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
    } else if (hasPrev) {
        slope = (value - keys_[i - 1].value) / (time - keys_[i - 1].time);
    } else if (hasNext) {
        slope = (keys_[i + 1].value - value) / (keys_[i + 1].time - time);
    }
    keys_[i].inTangent = slope;
    keys_[i].outTangent = slope;
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    const Keyframe old = keys_[static_cast<std::size_t>(index)];
    // The old key is taken out first, so keeping its time is not seen as a clash. With times 0, 1
    // and 2, moving key 0 to time 3 returns index 2.
    keys_.erase(keys_.begin() + index);
    const int moved = AddKey(key);
    if (moved < 0) {
        // AddKey changed nothing when it failed, so the old index is still the right place to
        // restore the key.
        keys_.insert(keys_.begin() + index, old);
        return -1;
    }
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
}

} // namespace Engine

#pragma once
// A curve of Hermite segments between keys, sorted by time.
#include <vector>

#include "engine/math/Keyframe.h"

namespace Engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 with no keys; the key's value with one; outside the keys the wrap modes apply.
    float Evaluate(float time) const;

    // Sorted insert; -1 (and no change) when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // The new key's slopes follow its neighbours.
    int AddKey(float time, float value);
    // Replaces key `index` and keeps the order; returns its new index, or -1 for a bad index or a time
    // taken by another key.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

} // namespace Engine

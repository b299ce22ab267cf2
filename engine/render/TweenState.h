#pragma once
// The inside of one tween or sequence, owned by its TweenRunner. Game code uses TweenHandle.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Ease.h"
#include "engine/render/TweenHandle.h"

namespace Engine {

struct TweenState {
    std::uint64_t id = 0;
    std::uint64_t parent = 0; // the sequence that drives it, 0 at top level
    bool isSequence = false;

    float duration = 0.0f; // one loop, seconds
    float delay = 0.0f;
    int loops = 1;         // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool autoKill = true;
    ObjectRef target;
    bool hasTarget = false;
    std::string stringId;

    // Tweeners: reads the start value, then applies the eased fraction in loop `loop`.
    std::function<void()> startup;
    std::function<void(float eased, int loop)> apply;

    // Sequences
    struct Item {
        std::uint64_t child = 0; // 0 for a callback
        float start = 0.0f;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    float lastAppendStart = 0.0f;
    float lastSequenceTime = -1.0f; // where the sequence was in its loop, -1 before its first step
    int lastLoop = -1;

    // Run state
    float delayElapsed = 0.0f;
    float elapsed = 0.0f; // seconds of all loops so far, delay excluded
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Seconds of all loops, -1 when endless; a tween of no length ends at once however it loops.
    float FullDuration() const {
        if (duration <= 0.0f) return 0.0f;
        return loops < 0 ? -1.0f : duration * static_cast<float>(loops);
    }
};

} // namespace Engine

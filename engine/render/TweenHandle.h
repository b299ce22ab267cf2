#pragma once
// A handle to one tween or sequence, returned by Tweens and the shortcuts; options chain:
//
//   DOFade(group, 0.0f, 0.5f).SetEase(Ease::InQuad).SetUpdate(true).OnComplete([&] { group.SetActive... });
//
// A handle stays safe after its tween is gone: every call on it is then ignored, and the queries
// answer as for a killed tween.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Ease.h"

namespace Engine {

class TweenRunner;
struct TweenState;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // each loop continues from where the last ended
};

class TweenHandle {
public:
    TweenHandle() = default;

    // Default OutQuad for tweens, Linear for sequences.
    TweenHandle SetEase(Ease ease) const;
    // Seconds before the tween starts (and reads its start value); only before it started.
    TweenHandle SetDelay(float seconds) const;
    // -1 loops forever. Only before the tween started.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Unscaled time: runs on while the time scale is 0.
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    // The tween dies quietly (no OnComplete) once its target is destroyed; Tweens::Kill(target) finds it.
    TweenHandle SetTarget(const Object* target) const;
    // False keeps a completed tween alive (paused at its end) until it is killed.
    TweenHandle SetAutoKill(bool autoKill) const;
    TweenHandle SetId(std::string id) const;
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    // Once, when the tween reaches its end (or is killed with complete = true).
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

    // --- sequences (ignored on a plain tween) ---
    // Moves `tween` into this sequence after everything appended so far; it is then driven by the
    // sequence only. A tween that already started or belongs to a sequence is refused.
    TweenHandle Append(const TweenHandle& tween) const;
    // At the same start as the last appended or joined tween.
    TweenHandle Join(const TweenHandle& tween) const;
    TweenHandle Insert(float atSeconds, const TweenHandle& tween) const;
    TweenHandle AppendInterval(float seconds) const;
    TweenHandle PrependInterval(float seconds) const;
    TweenHandle AppendCallback(std::function<void()> callback) const;
    TweenHandle InsertCallback(float atSeconds, std::function<void()> callback) const;

    // --- control ---
    // With `complete`, jumps to the end first and runs OnComplete; OnKill runs either way.
    void Kill(bool complete = false) const;
    // Jumps to the end (of every loop), runs OnComplete, and kills unless auto-kill is off.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // From the start again (the delay too).
    void Restart() const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop; with `includeLoops`, of all loops (-1 when infinite).
    float Duration(bool includeLoops = true) const;
    // Seconds run so far, not counting the delay.
    float Elapsed(bool includeLoops = true) const;
    std::uint64_t Id() const { return id_; }

    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, std::uint64_t id);
    TweenState* State() const;
    TweenHandle Add(const TweenHandle& tween, int mode, float at) const;

    Ref<TweenRunner> runner_;
    std::uint64_t id_ = 0;
};

} // namespace Engine

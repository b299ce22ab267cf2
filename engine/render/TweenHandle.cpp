/*
 * Gives callers a small copyable key to a tween that the runner owns. Calls look the state up
 * again by id through State() and do nothing when it is gone or killed. Simple options are written
 * straight into the state, while killing, completing, restarting and nesting go to the runner,
 * which has callbacks and cleanup to order. Setters return a copy of the handle, which is what
 * makes chaining work.
 */
#include "engine/render/TweenHandle.h"

#include "engine/render/TweenRunner.h"

#include <cmath>

namespace Engine {

TweenHandle::TweenHandle(TweenRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}

// The pointer is for use within one call, as the runner erases killed states later. A killed tween
// can still be in its map until then, hence the extra test.
TweenState* TweenHandle::State() const {
    TweenRunner* r = runner_.Get();
    if (!r) return nullptr;
    TweenState* s = r->Find(id_);
    return s && !s->killed ? s : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenState* s = State()) s->ease = ease;
    return *this;
}
TweenHandle TweenHandle::SetDelay(float seconds) const {
    // AddToSequence moves the delay into the item's start, so set it before nesting the tween.
    // Negative and NaN values become 0.
    if (TweenState* s = State(); s && !s->started) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenState* s = State(); s && !s->started) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 is endless and 0 runs once.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}
TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (TweenState* s = State()) s->unscaled = ignoreTimeScale;
    return *this;
}
TweenHandle TweenHandle::SetTarget(const Object* target) const {
    if (TweenState* s = State()) {
        s->target = ObjectRef(target);
        // Tells a tween that never had a target from one whose target is gone; Update kills just
        // the latter.
        s->hasTarget = target != nullptr;
    }
    return *this;
}
TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenState* s = State()) s->autoKill = autoKill;
    return *this;
}
TweenHandle TweenHandle::SetId(std::string id) const {
    if (TweenState* s = State()) s->stringId = std::move(id);
    return *this;
}
TweenHandle TweenHandle::OnStart(std::function<void()> cb) const {
    if (TweenState* s = State()) s->onStart = std::move(cb);
    return *this;
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> cb) const {
    if (TweenState* s = State()) s->onUpdate = std::move(cb);
    return *this;
}
TweenHandle TweenHandle::OnStepComplete(std::function<void()> cb) const {
    if (TweenState* s = State()) s->onStepComplete = std::move(cb);
    return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> cb) const {
    if (TweenState* s = State()) s->onComplete = std::move(cb);
    return *this;
}
TweenHandle TweenHandle::OnKill(std::function<void()> cb) const {
    if (TweenState* s = State()) s->onKill = std::move(cb);
    return *this;
}

TweenHandle TweenHandle::Add(const TweenHandle& tween, int mode, float at) const {
    TweenState* s = State();
    TweenState* c = tween.State();
    // Items refer to children by id, which can be found only in the same runner. Mode 0 appends, 1
    // joins and 2 inserts at the given time.
    if (s && c && tween.runner_.Get() == runner_.Get()) runner_->AddToSequence(*s, *c, mode, at);
    return *this;
}
TweenHandle TweenHandle::Append(const TweenHandle& tween) const { return Add(tween, 0, 0.0f); }
TweenHandle TweenHandle::Join(const TweenHandle& tween) const { return Add(tween, 1, 0.0f); }
TweenHandle TweenHandle::Insert(float at, const TweenHandle& tween) const { return Add(tween, 2, at); }

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    // Lengthening the sequence is enough, since Append starts at its duration. lastAppendStart
    // stays, so a Join after the interval still lines up with the earlier tween.
    if (TweenState* s = State(); s && s->isSequence && !s->started && seconds > 0.0f) s->duration += seconds;
    return *this;
}
TweenHandle TweenHandle::PrependInterval(float seconds) const {
    if (TweenState* s = State(); s && s->isSequence && !s->started && seconds > 0.0f) {
        // Items at 0 and 1.0 in a sequence of 2.0 move to 0.5 and 1.5 of 2.5 for an interval of
        // 0.5. lastAppendStart has to move too, or a later Join would land too early.
        for (auto& item : s->items) item.start += seconds;
        s->lastAppendStart += seconds;
        s->duration += seconds;
    }
    return *this;
}
TweenHandle TweenHandle::AppendCallback(std::function<void()> cb) const {
    // Child id 0 marks a callback item, as tween ids start at 1.
    if (TweenState* s = State(); s && s->isSequence && !s->started) s->items.push_back({0, s->duration, std::move(cb)});
    return *this;
}
TweenHandle TweenHandle::InsertCallback(float at, std::function<void()> cb) const {
    if (TweenState* s = State(); s && s->isSequence && !s->started) {
        const float start = at > 0.0f ? at : 0.0f;
        s->items.push_back({0, start, std::move(cb)});
        // The playhead stops at duration, so a callback at 3.0 in a sequence of 2.0 needs the
        // length raised to 3.0 to be reached.
        if (start > s->duration) s->duration = start;
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenState* s = State()) runner_->Kill(*s, complete);
}
void TweenHandle::Complete() const {
    if (TweenState* s = State()) runner_->Complete(*s);
}
void TweenHandle::Pause() const {
    if (TweenState* s = State()) s->playing = false;
}
void TweenHandle::Play() const {
    // A completed tween needs Restart, which also rewinds it.
    if (TweenState* s = State(); s && !s->complete) s->playing = true;
}
void TweenHandle::Restart() const {
    if (TweenState* s = State()) runner_->Restart(*s);
}

bool TweenHandle::IsActive() const { return State() != nullptr; }
bool TweenHandle::IsPlaying() const {
    TweenState* s = State();
    return s && s->playing && !s->complete;
}
bool TweenHandle::IsComplete() const {
    TweenState* s = State();
    return s && s->complete;
}
float TweenHandle::Duration(bool includeLoops) const {
    TweenState* s = State();
    if (!s) return 0.0f;
    return includeLoops ? s->FullDuration() : s->duration;
}
float TweenHandle::Elapsed(bool includeLoops) const {
    TweenState* s = State();
    if (!s) return 0.0f;
    if (includeLoops || s->duration <= 0.0f) return s->elapsed;
    // With a duration of 1.0, 2.5 elapsed gives 0.5. A completed tween would give 0 at a whole
    // number of loops, so the full duration is returned for it.
    const float inLoop = s->elapsed - std::floor(s->elapsed / s->duration) * s->duration;
    return s->complete ? s->duration : inLoop;
}

} // namespace Engine

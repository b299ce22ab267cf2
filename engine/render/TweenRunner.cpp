/*
 * Owns the tweens and sequences and moves them on with the frames. Update sends time through
 * Advance, which uses up the delay, calls StartUp once and hands the new position to Goto; Goto
 * steps over loop ends, and GotoLoop applies the eased value or, for a sequence, drives the
 * children through Goto in turn. Callbacks can re-enter the runner at many of these points. A kill
 * therefore just sets a flag, and Cleanup erases the states once the outermost Busy ends.
 */
#include "engine/render/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {
std::uint64_t NextTweenId() {
    // The first id is 1, leaving 0 to mean no parent in a state and a callback in a sequence item.
    static std::uint64_t next = 0;
    return ++next;
}
// Calls a copy, so that a callback may replace or clear itself while it runs.
void Call(const std::function<void()>& f) {
    if (!f) return;
    auto copy = f;
    copy();
}
} // namespace

// Keeps TweenState references valid while callbacks run. A Kill from a callback during Update
// takes busy_ from 1 to 2 and back to 1, so nothing is erased until Update ends.
struct TweenRunner::Busy {
    explicit Busy(TweenRunner& r) : runner(r) { ++runner.busy_; }
    ~Busy() {
        if (--runner.busy_ == 0) runner.Cleanup();
    }
    TweenRunner& runner;
};

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::Instance() {
    World* world = World::Current();
    if (!world) {
        Debug::LogError("[Tween] No world is running; the tween is not made");
        return nullptr;
    }
    // An id is kept, not a pointer, so a runner destroyed since then is looked up anew. The world
    // is compared because the cached runner may belong to another one.
    static ObjectId cached = 0;
    if (auto* r = dynamic_cast<TweenRunner*>(Object::FindById(cached)); r && &r->GetSceneObject().GetWorld() == world)
        return r;
    TweenRunner* runner = world->FindInScene<TweenRunner>(true);
    if (!runner) {
        SceneObject& go = world->CreateSceneObject("[Tweens]");
        world->KeepAcrossScenes(&go);
        runner = &go.AddComponent<TweenRunner>();
    }
    cached = runner->InstanceId();
    return runner;
}

TweenHandle TweenRunner::Create(std::function<void()> startup, std::function<void(float, int)> apply, float duration) {
    auto s = std::make_unique<TweenState>();
    s->id = NextTweenId();
    s->duration = duration > 0.0f ? duration : 0.0f;
    s->startup = std::move(startup);
    s->apply = std::move(apply);
    const std::uint64_t id = s->id;
    tweens_.emplace(id, std::move(s));
    order_.push_back(id);
    return TweenHandle(this, id);
}

TweenHandle TweenRunner::CreateSequence() {
    TweenHandle h = Create(nullptr, nullptr, 0.0f);
    TweenState* s = Find(h.Id());
    s->isSequence = true;
    s->ease = Ease::Linear;
    return h;
}

TweenState* TweenRunner::Find(std::uint64_t id) {
    auto it = tweens_.find(id);
    return it == tweens_.end() ? nullptr : it->second.get();
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (std::uint64_t id : order_) {
        auto it = tweens_.find(id);
        if (it != tweens_.end() && !it->second->killed) ++n;
    }
    return n;
}

void TweenRunner::Update() {
    Busy busy(*this);
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // A copy, because callbacks may create or nest tweens. One created during the loop gets its
    // first step in the next Update; one nested during it is still in the copy and is skipped by
    // the parent test.
    const auto order = order_;
    for (std::uint64_t id : order) {
        TweenState* s = Find(id);
        if (!s || s->killed || s->parent) continue;
        if (s->hasTarget && !s->target) {
            s->killed = true; // its target is gone: nothing to call back about
            continue;
        }
        if (!s->playing) continue;
        Advance(*s, s->unscaled ? unscaled : scaled);
    }
}

void TweenRunner::StartUp(TweenState& s) {
    s.started = true;
    if (s.startup) s.startup();
    Call(s.onStart);
}

void TweenRunner::Advance(TweenState& s, float dt) {
    if (s.complete || s.killed) return;
    if (!(dt > 0.0f)) dt = 0.0f;
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        // The rest of the step goes to the tween: with a delay of 0.5, 0.4 already waited and a dt
        // of 0.2, it starts 0.1 in.
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    if (!s.started) StartUp(s);
    if (s.killed) return;
    const float full = s.FullDuration();
    float to = s.elapsed + dt;
    // An endless tween has a negative full length and is never done.
    const bool done = full >= 0.0f && to >= full;
    if (done) to = full;
    Goto(s, to);
    if (s.killed) return;
    Call(s.onUpdate);
    // A callback may have completed the tween already, and a second Finish would run onComplete
    // again.
    if (done && !s.complete && !s.killed) Finish(s);
}

void TweenRunner::Finish(TweenState& s) {
    s.complete = true;
    Call(s.onComplete);
    if (s.killed) return;
    if (s.autoKill) {
        s.killed = true;
        Call(s.onKill);
    } else {
        s.playing = false;
    }
}

void TweenRunner::Goto(TweenState& s, float elapsed) {
    const float d = s.duration;
    const float full = s.FullDuration();
    const float previous = s.elapsed;
    s.elapsed = elapsed;
    if (d <= 0.0f) {
        GotoLoop(s, 0, 0.0f);
        return;
    }
    const bool atEnd = full >= 0.0f && elapsed >= full;
    int loop = static_cast<int>(std::floor(elapsed / d));
    float local = elapsed - static_cast<float>(loop) * d;
    // At the end, floor points one loop too far: 3 loops of 1.0 at 3.0 give loop 3 at 0. This
    // makes it loop 2 at 1.0.
    if (atEnd) {
        loop = s.loops - 1;
        local = d;
    }
    const int previousLoop = static_cast<int>(std::floor(previous / d));
    // Going from 0.8 to 2.3 with a duration of 1.0 puts loops 0 and 1 at their ends first, then
    // loop 2 at 0.3, so a long frame skips no loop end.
    for (int k = previousLoop; k < loop; ++k) {
        GotoLoop(s, k, d);
        Call(s.onStepComplete);
        if (s.killed) return;
    }
    GotoLoop(s, loop, local);
    // A nested tween is held at its end while its sequence runs on; the comparison with previous
    // keeps the callback from repeating.
    if (atEnd && previous < elapsed) Call(s.onStepComplete);
}

void TweenRunner::GotoLoop(TweenState& s, int loop, float local) {
    const float d = s.duration;
    float t = d > 0.0f ? local / d : 1.0f;
    const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    // Reversed before easing, so the way back retraces the same curve.
    if (backwards) t = 1.0f - t;
    const float eased = Easing::Evaluate(s.ease, t);
    if (!s.isSequence) {
        s.lastLoop = loop;
        // Set once when the tween is made, so it can be called in place.
        if (s.apply) s.apply(eased, s.loopType == LoopType::Incremental ? loop : 0);
        return;
    }

    // A new loop of a restarting sequence crosses its start again.
    if (loop != s.lastLoop && s.lastLoop >= 0 && s.loopType != LoopType::Yoyo) s.lastSequenceTime = -1.0f;
    s.lastLoop = loop;
    const float to = eased * d;
    const float from = s.lastSequenceTime;
    // Stored before the items run: if a callback completes the sequence, the inner pass goes on
    // from here instead of crossing the same item again in this loop.
    s.lastSequenceTime = to;
    const auto items = s.items;
    for (const auto& item : items) {
        if (!item.child) {
            // Forward takes (from, to], backward [to, from). Turning back from 2.0 to 1.5 runs a
            // callback at 1.5 but not one at 2.0, which already ran on the way out.
            const bool crossed = to >= from ? (item.start > from && item.start <= to)
                                            : (item.start >= to && item.start < from);
            if (crossed) Call(item.callback);
            if (s.killed) return;
            continue;
        }
        TweenState* c = Find(item.child);
        if (!c || c->killed) continue;
        if (to < item.start && !c->started) continue; // not reached yet
        if (!c->started) StartUp(*c);
        const float childFull = c->FullDuration();
        // A started child placed at 1.0 with length 2.0 sits at 0 for a playhead of 0.5, at 1.5
        // for 2.5 and at 2.0 from 3.0 on.
        const float position = std::clamp(to - item.start, 0.0f, childFull);
        Goto(*c, position);
        Call(c->onUpdate);
        const bool ended = position >= childFull;
        // Finish is not used here, as auto-kill would remove a child that the next loop needs.
        // Clearing the flag before the end lets onComplete run again on another pass.
        if (ended && !c->complete) {
            c->complete = true;
            Call(c->onComplete);
        } else if (!ended) {
            c->complete = false;
        }
        if (s.killed) return;
    }
}

bool TweenRunner::AddToSequence(TweenState& seq, TweenState& child, int mode, float at) {
    if (!seq.isSequence) return false;
    if (seq.started) {
        Debug::LogWarning("[Tween] A sequence cannot change once it started");
        return false;
    }
    if (&seq == &child || child.started || child.parent || child.killed) {
        Debug::LogWarning("[Tween] Only a tween that has not started and is in no sequence can be nested");
        return false;
    }
    // A negative full length could neither extend the sequence nor be the upper limit of the clamp
    // in GotoLoop.
    if (child.loops < 0) {
        Debug::LogWarning("[Tween] A tween that loops forever cannot be nested; it runs once");
        child.loops = 1;
    }
    float start = mode == 0 ? seq.duration : mode == 1 ? seq.lastAppendStart : std::max(0.0f, at);
    // Stored without the delay, so a joined tween shares the base and adds its own delay.
    // Appending a tween of 1.0 with delay 0.5 to a sequence of 2.0 stores 2.0, places the item at
    // 2.5 and makes the duration 3.5.
    seq.lastAppendStart = start;
    start += child.delay; // inside a sequence the delay is part of the place
    child.delay = 0.0f;
    child.delayElapsed = 0.0f;
    child.parent = seq.id;
    // The state stays in tweens_, but Update and the searches over order_ no longer meet it.
    order_.erase(std::remove(order_.begin(), order_.end(), child.id), order_.end());
    seq.items.push_back({child.id, start, nullptr});
    seq.duration = std::max(seq.duration, start + child.FullDuration());
    return true;
}

void TweenRunner::Complete(TweenState& s) {
    Busy busy(*this);
    if (s.killed || s.complete) return;
    if (!s.started) StartUp(s);
    float end = s.FullDuration();
    if (end < 0.0f) end = (std::floor(s.elapsed / s.duration) + 1.0f) * s.duration; // endless: end of this loop
    Goto(s, end);
    if (s.killed) return;
    Call(s.onUpdate);
    if (!s.complete && !s.killed) Finish(s);
}

void TweenRunner::Kill(TweenState& s, bool complete) {
    Busy busy(*this);
    if (s.killed) return;
    if (s.parent) {
        Debug::LogWarning("[Tween] A tween inside a sequence goes with its sequence; kill the sequence");
        return;
    }
    if (complete) Complete(s);
    // With auto-kill on, Complete has already killed the tween and run onKill.
    if (s.killed) return;
    s.killed = true;
    Call(s.onKill);
}

void TweenRunner::Restart(TweenState& s) {
    Busy busy(*this);
    if (s.killed || s.parent) return;
    s.delayElapsed = 0.0f;
    s.complete = false;
    s.playing = true;
    // started stays set, so StartUp and onStart are not repeated. A tween that never started has
    // nothing to rewind.
    if (s.started) {
        // Back to the start values read when it first started, not the current ones.
        s.lastLoop = -1;
        s.lastSequenceTime = -1.0f;
        s.elapsed = 0.0f;
        GotoLoop(s, 0, 0.0f);
        for (const auto& item : s.items)
            if (TweenState* c = Find(item.child)) c->complete = false;
    }
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Held over the whole loop, so states killed by one callback remain until the last id is
    // handled.
    Busy busy(*this);
    int n = 0;
    for (std::uint64_t id : std::vector<std::uint64_t>(order_)) {
        TweenState* s = Find(id);
        if (!s || s->killed || !s->hasTarget || s->target.Id() != target->InstanceId()) continue;
        Kill(*s, complete);
        ++n;
    }
    return n;
}

int TweenRunner::KillById(const std::string& stringId, bool complete) {
    Busy busy(*this);
    int n = 0;
    for (std::uint64_t id : std::vector<std::uint64_t>(order_)) {
        TweenState* s = Find(id);
        if (!s || s->killed || s->stringId != stringId) continue;
        Kill(*s, complete);
        ++n;
    }
    return n;
}

int TweenRunner::KillAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    for (std::uint64_t id : std::vector<std::uint64_t>(order_)) {
        TweenState* s = Find(id);
        if (!s || s->killed) continue;
        Kill(*s, complete);
        ++n;
    }
    return n;
}

bool TweenRunner::IsTweening(const Object* target) {
    if (!target) return false;
    for (std::uint64_t id : order_) {
        TweenState* s = Find(id);
        // Paused and completed tweens do not count; one waiting out its delay does.
        if (s && !s->killed && s->playing && s->hasTarget && s->target.Id() == target->InstanceId()) return true;
    }
    return false;
}

void TweenRunner::Cleanup() {
    // A killed sequence takes its tweens along.
    bool changed = true;
    // Repeated because sequences can be nested several deep and the map may yield a child before
    // its parent is flagged. The flag is set directly, so onKill does not run for these children.
    while (changed) {
        changed = false;
        for (auto& [id, s] : tweens_) {
            if (s->killed || !s->parent) continue;
            TweenState* p = Find(s->parent);
            if (!p || p->killed) {
                s->killed = true;
                changed = true;
            }
        }
    }
    for (auto it = tweens_.begin(); it != tweens_.end();)
        it = it->second->killed ? tweens_.erase(it) : std::next(it);
    order_.erase(std::remove_if(order_.begin(), order_.end(), [this](std::uint64_t id) { return !Find(id); }),
                 order_.end());
}

} // namespace Engine

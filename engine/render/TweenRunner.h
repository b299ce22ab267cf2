#pragma once
// Owns and advances every tween of one world: a component on the kept object "[Tweens]", made on
// first use, updating each frame on scaled time (or unscaled time for tweens that ask for it).
// Callbacks may create, kill or complete tweens at any point; removal waits until they return.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TweenHandle.h"
#include "engine/render/TweenState.h"

namespace Engine {

class TweenRunner : public Component {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    ~TweenRunner() override;

    // The runner of the current world, made on first use; null (with an error) when no world runs.
    static TweenRunner* Instance();

    TweenHandle Create(std::function<void()> startup, std::function<void(float, int)> apply, float duration);
    TweenHandle CreateSequence();
    TweenState* Find(std::uint64_t id);

    void Kill(TweenState& s, bool complete);
    void Complete(TweenState& s);
    void Restart(TweenState& s);
    // Moves `child` into `sequence` (mode 0 append, 1 join, 2 insert at `at`).
    bool AddToSequence(TweenState& sequence, TweenState& child, int mode, float at);

    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    int KillById(const std::string& id, bool complete);
    bool IsTweening(const Object* target);
    // Live top-level tweens and sequences.
    int ActiveCount() const;

    void Update() override;

private:
    struct Busy;
    void Advance(TweenState& s, float dt);
    // Puts `s` at `elapsed` seconds of all its loops, running the callbacks crossed on the way.
    void Goto(TweenState& s, float elapsed);
    void GotoLoop(TweenState& s, int loop, float local);
    void StartUp(TweenState& s);
    void Finish(TweenState& s);
    void Cleanup();

    std::unordered_map<std::uint64_t, std::unique_ptr<TweenState>> tweens_;
    std::vector<std::uint64_t> order_; // top-level tweens in creation order
    int busy_ = 0;                     // inside Update or a callback: removal is deferred
};

} // namespace Engine

#pragma once
// A page that continues by itself after a delay, or at once when the player taps it. It continues
// once: the tap cancels the delay, and a later tap or timer does nothing.
#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
template <typename T>
class Task;
}
class RaceFlowServices;

class AutoContinueWindowView : public BaseWindowView {
public:
    int _delay = 3000;                      // milliseconds of game time before the page continues
    Engine::Ref<RaceFlowServices> _services; // the scene's hub when empty

    bool HasContinued() const { return continued_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    AutoContinueWindowView() = default;
    AutoContinueWindowView(const AutoContinueWindowView& other);

    // The page's button field (replaced at creation by the button on the window's own object).
    virtual Engine::Ref<Engine::Button>& TapButton() = 0;
    // Runs the page's continue step once; false when it had run already.
    bool BeginContinue();
    RaceFlowServices* Services() const;

private:
    static Engine::Task<void> ContinueAfterDelay(Engine::Ref<AutoContinueWindowView> self, int delay,
                                                 Engine::CancellationToken token);
    // The page's public continue handler.
    virtual void ContinuePage() = 0;

    Engine::CancellationTokenSource timer_;
    ListenerBinding tapBinding_;
    bool continued_ = false;
};

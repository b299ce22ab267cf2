#pragma once
// One listener on a race event, removed again when the holder asks or goes away. A copy (a cloned
// template) starts unsubscribed, so it never removes the original's listener.
#include <functional>
#include <utility>

#include "race/RaceEvent.h"

template <typename... Args>
class RaceSubscription {
public:
    RaceSubscription() = default;
    RaceSubscription(const RaceSubscription&) {}
    RaceSubscription& operator=(const RaceSubscription&) { return *this; }
    ~RaceSubscription() { Reset(); }

    // A subscription already in place is removed first.
    void Subscribe(RaceEvent<Args...>& event, std::function<void(Args...)> listener) {
        Reset();
        event_ = &event;
        id_ = event.Subscribe(std::move(listener));
    }
    void Reset() {
        if (event_) event_->Unsubscribe(id_);
        event_ = nullptr;
        id_ = 0;
    }
    bool Active() const { return event_ != nullptr; }

private:
    RaceEvent<Args...>* event_ = nullptr; // static events of the race; they outlive every holder
    typename RaceEvent<Args...>::Id id_ = 0;
};

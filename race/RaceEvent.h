#pragma once
// A multicast callback for the race's static events. Listeners subscribe when enabled and unsubscribe
// with the id when disabled; raising walks a copy, so a listener may unsubscribe while it runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class RaceEvent {
public:
    using Id = std::uint64_t;
    Id Subscribe(std::function<void(Args...)> listener) {
        listeners_.push_back({++next_, std::move(listener)});
        return next_;
    }
    void Unsubscribe(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    bool HasListeners() const { return !listeners_.empty(); }
    void Clear() { listeners_.clear(); }
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const auto copy = listeners_;
        for (const auto& entry : copy) entry.second(args...);
    }

private:
    std::vector<std::pair<Id, std::function<void(Args...)>>> listeners_;
    Id next_ = 0;
};

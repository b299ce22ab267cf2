#pragma once
// A multicast callback without arguments: handlers are added and removed by the token Add gives.
// Raising it allocates nothing, and a handler may remove itself (or another) while it runs.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Arcade {

template <typename... Args>
class VehicleAction {
public:
    int Add(std::function<void(Args...)> handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Remove(int token) {
        for (auto& h : handlers_)
            if (h.token == token) h.token = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++depth_;
        // Handlers added while raising wait for the next raise.
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (handlers_[i].token != 0) handlers_[i].fn(args...);
        --depth_;
        if (depth_ == 0 && dirty_) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& h : handlers_) n += h.token != 0;
        return n;
    }
    // Copies of a component start with no handlers: a handler belongs to the object it was added on.
    VehicleAction() = default;
    VehicleAction(const VehicleAction&) {}
    VehicleAction& operator=(const VehicleAction&) { return *this; }
    // A move (a table's storage growing) keeps them.
    VehicleAction(VehicleAction&&) noexcept = default;
    VehicleAction& operator=(VehicleAction&&) noexcept = default;

private:
    struct Handler {
        int token = 0;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Handler& h) { return h.token == 0; });
        dirty_ = false;
    }
    std::vector<Handler> handlers_;
    int lastToken_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace Arcade

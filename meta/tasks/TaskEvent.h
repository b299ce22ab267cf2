#pragma once
// A class-wide event of the task classes: screens add a handler when enabled and remove it by its
// id when disabled. Raising works on a snapshot, so a handler may add or remove handlers (itself
// included); a handler removed during the raise is not called.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename... Args>
class TaskEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = unsigned;

    Id Add(Handler handler) {
        if (!handler) return 0;
        handlers_.push_back({++lastId_, std::make_shared<Handler>(std::move(handler))});
        return lastId_;
    }
    void Remove(Id id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                        handlers_.end());
    }
    std::size_t Count() const { return handlers_.size(); }
    void Invoke(Args... args) {
        const auto snapshot = handlers_;
        for (const Entry& e : snapshot) {
            const bool present = std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; });
            if (present) (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

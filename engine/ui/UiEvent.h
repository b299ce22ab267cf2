#pragma once
// A list of listeners called in the order added, as the widgets raise their events.
//
// Two kinds of listener:
// - run-time listeners (AddListener): any callable, removed by the id AddListener returned;
// - persistent listeners (AddPersistentListener): a component and the name of a method it publishes
//   in the MethodRegistry, as content wires a button to a method. These are copied with the event
//   when a template is instantiated (the target handle is remapped into the copy); run-time
//   listeners capture whatever their author captured, so a copy starts without them.
//
// Invoke works on a snapshot: a listener may add or remove listeners (itself included) while the
// event runs; one removed during the call is not called any more, one added is called next time.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Ref.h"

namespace Engine {

using ListenerId = std::uint64_t;

namespace Detail {
// Calls `method` on the component behind `target`; a dead target or unknown method is logged once
// per call and skipped.
void InvokePersistentListener(const ObjectRef& target, const std::string& method, const MethodValue& argument);

template <typename... Args>
MethodValue FirstAsMethodValue(const Args&...) {
    return {};
}
template <typename A>
MethodValue FirstAsMethodValue(const A& a) {
    if constexpr (std::is_constructible_v<MethodValue, const A&>) return MethodValue(a);
    else return {};
}
} // namespace Detail

template <typename... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            listeners_.clear();
        }
        return *this;
    }

    ListenerId AddListener(Callback callback) {
        if (!callback) return 0;
        const ListenerId id = ++nextId_;
        listeners_.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    // Unknown or already removed ids are ignored.
    void RemoveListener(ListenerId id) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [id](const Entry& e) { return e.id == id; }),
                         listeners_.end());
    }
    // Drops the run-time listeners; persistent ones stay, as content wired them.
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // `argument` is passed when the method takes one; with none, an event of one argument passes its own.
    // (A template so that the component's type is complete where it is used, not here.)
    template <typename C = Component>
    void AddPersistentListener(const C* target, std::string method, MethodValue argument = {}) {
        persistent_.push_back({ObjectRef(target), std::move(method), std::move(argument)});
    }
    std::size_t PersistentListenerCount() const { return persistent_.size(); }
    const std::string& PersistentMethodName(std::size_t index) const { return persistent_.at(index).method; }

    // Persistent listeners first (as content set them up), then run-time ones.
    void Invoke(Args... args) {
        const auto persistent = persistent_;
        for (const auto& p : persistent) {
            MethodValue value = p.argument.IsVoid() ? Detail::FirstAsMethodValue(args...) : p.argument;
            Detail::InvokePersistentListener(p.target, p.method, value);
        }
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            if (!Contains(e.id)) continue;
            (*e.callback)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Callback> callback; // shared with Invoke's snapshot, so a removed listener outlives its call
    };
    struct Persistent {
        ObjectRef target;
        std::string method;
        MethodValue argument;
    };
    bool Contains(ListenerId id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> listeners_;
    std::vector<Persistent> persistent_;
    ListenerId nextId_ = 0;
};

template <typename... Args>
using Event = UiEvent<Args...>;

} // namespace Engine

#pragma once
// One run-time listener added to an event of another object (a button's click, a session event),
// remembered so it can be removed again. The owner of the event is held by handle: removing after
// the owner is gone does nothing. A copy (a cloned screen) starts unbound, so it never removes a
// listener of the original's.
#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

class ListenerBinding {
public:
    ListenerBinding() = default;
    ListenerBinding(const ListenerBinding&) {}
    ListenerBinding& operator=(const ListenerBinding&) {
        return *this;
    }
    ~ListenerBinding() = default;

    // `owner` holds `event` as a member; null for an event that lives for the whole run (static).
    // A binding already in place is removed first.
    template <typename... Args, typename F>
    void Bind(const Engine::Object* owner, Engine::UiEvent<Args...>& event, F&& handler) {
        Unbind();
        const Engine::ListenerId id = event.AddListener(std::function<void(Args...)>(std::forward<F>(handler)));
        Engine::ObjectRef ownerRef(owner);
        const bool hasOwner = owner != nullptr;
        remove_ = [ownerRef, hasOwner, &event, id] {
            if (hasOwner && ownerRef.IsNull()) return;
            event.RemoveListener(id);
        };
    }

    // A button's click; nothing for a missing button.
    void BindClick(Engine::Button* button, std::function<void()> handler) {
        Unbind();
        if (button != nullptr) Bind(button, button->OnClick(), std::move(handler));
    }

    void Unbind() {
        if (remove_) std::exchange(remove_, nullptr)();
    }
    bool IsBound() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

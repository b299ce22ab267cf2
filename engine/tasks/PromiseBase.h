#pragma once
// The part every promise of ours shares: which routine a frame runs for and which frame owns it.
// Main thread only.
#include <concepts>
#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/tasks/WaitNode.h"

namespace Engine::Detail {

struct PromiseBase {
    RoutineState* routine = nullptr; // does not own; the started routine this frame runs for, if any
    std::coroutine_handle<> root;    // the outermost frame, destroyed when the frame is abandoned

    FrameOwner Owner() const { return {routine, root}; }
};

template <typename P>
FrameOwner OwnerOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return h.promise().Owner();
    } else {
        return {nullptr, h};
    }
}

// The awaiter behind an awaitable, as the compiler would pick it.
template <typename A>
decltype(auto) GetAwaiter(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
        return std::forward<A>(awaitable).operator co_await();
    } else if constexpr (requires { operator co_await(std::forward<A>(awaitable)); }) {
        return operator co_await(std::forward<A>(awaitable));
    } else {
        return std::decay_t<A>(std::forward<A>(awaitable));
    }
}

} // namespace Engine::Detail

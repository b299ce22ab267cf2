/*
 * Keeps the fetch listeners by id and calls them in the order they were added.
 */
#include "platform/RemoteConfig.h"

#include <algorithm>

#include "engine/log/Exceptions.h"

namespace Platform {

std::uint64_t RemoteConfig::AddFetchCompletedListener(FetchCompletedHandler handler) {
    if (!handler) throw Engine::ArgumentNullException("handler");
    // Ids start at 1, so 0 names no listener.
    listeners_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
}

void RemoteConfig::RemoveFetchCompletedListener(std::uint64_t id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void RemoteConfig::RaiseFetchCompleted(const ConfigResponse& response) {
    // The loop runs over a copy, so a handler may add or remove listeners meanwhile.
    auto listeners = listeners_;
    for (auto& [id, handler] : listeners) handler(response);
}

} // namespace Platform

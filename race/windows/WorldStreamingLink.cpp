/*
 * Forwards readiness checks and the followed transform to whichever streamer is found at that
 * moment; both sides go through Connected, which also sets the target.
 */
#include "race/windows/WorldStreamingLink.h"

#include "core/WorldStreamer.h"
#include "engine/core/Transform.h"

// The grid side holds a reference to its link, so it is built anew on this object; a copied one
// would still act on the source.
WorldStreamingLink::WorldStreamingLink(const WorldStreamingLink& other)
    : Engine::Component(other), IWorldStreamingStarter(other), streamer(other.streamer), grid_(*this),
      proxy_(other.proxy_) {}

WorldStreamer* WorldStreamingLink::Streamer() const {
    if (WorldStreamer* set = streamer.Get()) return set;
    return Engine::Object::FindInScene<WorldStreamer>(true);
}

WorldStreamer* WorldStreamingLink::Connected() const {
    WorldStreamer* world = Streamer();
    Engine::Transform* proxy = proxy_.Get();
    if (world != nullptr && proxy != nullptr && world->Target.Get() != proxy) world->Target = proxy;
    return world;
}

bool WorldStreamingLink::IsInitialized() const {
    const WorldStreamer* world = Connected();
    return world != nullptr && world->IsInitialized();
}

// True once a transform and a streamer exist, even if the cells are still loading.
bool WorldStreamingLink::GridSide::IsInitialized() const {
    return link_.proxy_.Get() != nullptr && link_.Connected() != nullptr;
}

void WorldStreamingLink::GridSide::SetPlayer(Engine::Transform& proxy) {
    link_.proxy_ = &proxy;
    link_.Connected();
}

/*
 * Works out whose a networked object is from its stored actor number and the client's current view
 * of the room.
 */
#include "platform/multiplayer/NetworkView.h"

#include <algorithm>

#include "platform/multiplayer/MultiplayerClient.h"

namespace Platform {

bool NetworkView::IsMine() const {
    if (!client) return false;
    // Owner 0 means the room itself, so the answer can change whenever the master does.
    if (object.IsRoomObject()) return client->IsMasterClient();
    return object.OwnerActor == client->LocalPlayer().ActorNumber;
}

const Player* NetworkView::Owner() const {
    if (!client || !client->CurrentRoom()) return nullptr;
    return client->CurrentRoom()->GetPlayer(object.OwnerActor);
}

bool NetworkView::IsObserved(const Engine::Component* component) const {
    return std::find(observedComponents.begin(), observedComponents.end(), component) != observedComponents.end();
}

} // namespace Platform

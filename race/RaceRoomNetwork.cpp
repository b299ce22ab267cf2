/*
 * Carries the race-start handshake between the race manager and the multiplayer client. Outgoing
 * calls go from the manager through the two send methods to the client's Rpc; incoming ones arrive
 * in OnRemoteCall and are handed to the manager with the sender's actor number. Enabling the
 * component hooks it to both sides, and disabling it stops the callbacks but leaves the manager
 * pointing here until OnDestroy.
 */
#include "race/RaceRoomNetwork.h"

#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "race/RaceManager.h"

using Engine::Debug;
using Engine::StringFormat;

namespace {
// Must equal the method names RaceManager sends. With a different spelling, incoming calls would
// end in the unknown-call warning and a sent ready report would not be remembered.
constexpr const char* kPlayerReady = "RPC_PlayerReady";
constexpr const char* kStartRaceForAll = "RPC_StartRaceForAll";
} // namespace

RaceRoomNetwork::RaceRoomNetwork(const RaceRoomNetwork& other)
    : Engine::Component(other), IRaceNetwork(other), Platform::IRoomMembersListener(other),
      Platform::INetworkEventListener(other), client(other.client), raceManager(other.raceManager),
      viewId(other.viewId) {}

RaceRoomNetwork::~RaceRoomNetwork() { Unregister(); }

void RaceRoomNetwork::OnCreate() { Attach(); }

void RaceRoomNetwork::OnEnable() {
    Attach();
    Register();
}

void RaceRoomNetwork::OnDisable() { Unregister(); }

void RaceRoomNetwork::OnDestroy() {
    Unregister();
    // Another view may have attached itself since, so the pointer is cleared only while it is
    // still ours.
    if (RaceManager* manager = raceManager.Get(); manager && manager->network == this) manager->network = nullptr;
}

void RaceRoomNetwork::Attach() {
    if (RaceManager* manager = raceManager.Get()) manager->network = this;
}

void RaceRoomNetwork::Register() {
    // Enabling again with the same client must not add the callbacks a second time.
    if (registeredWith_ == client) return;
    Unregister();
    if (!client) return;
    client->AddCallbackTarget(this);
    registeredWith_ = client;
}

void RaceRoomNetwork::Unregister() {
    if (!registeredWith_) return;
    // Removal goes to the client that was registered with, since the public client field may have
    // been changed in the meantime.
    registeredWith_->RemoveCallbackTarget(this);
    registeredWith_ = nullptr;
}

bool RaceRoomNetwork::IsConnectedAndReady() const { return client && client->IsConnectedAndReady(); }

bool RaceRoomNetwork::InRoom() const { return client && client->InRoom() && client->CurrentRoom(); }

bool RaceRoomNetwork::IsMasterClient() const { return client && client->IsMasterClient(); }

int RaceRoomNetwork::LocalActorNumber() const { return client ? client->LocalPlayer().ActorNumber : 0; }

int RaceRoomNetwork::MasterActorNumber() const {
    const Platform::Room* room = client ? client->CurrentRoom() : nullptr;
    return room ? room->MasterClientId : 0;
}

// Without a room the list is empty, and RPC_PlayerReady then ignores the report because its sender
// is not a member.
std::vector<int> RaceRoomNetwork::RoomActorNumbers() const {
    std::vector<int> actors;
    if (const Platform::Room* room = client ? client->CurrentRoom() : nullptr)
        for (const auto& [actor, player] : room->Players) actors.push_back(actor);
    return actors;
}

void RaceRoomNetwork::SendToMaster(const std::string& method, int argument) {
    if (!client || !client->Rpc(viewId, method, Platform::CallTarget::MasterClient, {argument})) {
        Debug::LogWarning("[RaceRoomNetwork] " + method + " could not be sent to the master", this);
        return;
    }
    // Set only after Rpc accepted the report; OnMasterChanged relies on it to decide whether to
    // report again.
    if (method == kPlayerReady) reportedReady_ = true;
}

void RaceRoomNetwork::SendToAllBuffered(const std::string& method) {
    if (!client || !client->Rpc(viewId, method, Platform::CallTarget::AllBuffered))
        Debug::LogWarning("[RaceRoomNetwork] " + method + " could not be sent to the room", this);
}

void RaceRoomNetwork::OnRemoteCall(const Platform::RemoteCall& call) {
    if (call.ViewId != viewId) return;
    RaceManager* manager = raceManager.Get();
    if (!manager) return;
    const int sender = call.Sender.ActorNumber;
    // With no arguments and sender 3 the manager gets (3, 3), so its mismatch warning stays quiet.
    if (call.MethodName == kPlayerReady) {
        // The manager counts the sender; a missing or malformed argument stands for the sender too.
        const int actor = call.Args.empty() ? sender : Platform::ValueOr<int>(call.Args.front(), sender);
        manager->RPC_PlayerReady(actor, sender);
    } else if (call.MethodName == kStartRaceForAll) {
        manager->RPC_StartRaceForAll(sender);
    } else {
        Debug::LogWarning(StringFormat::Format("[RaceRoomNetwork] Unknown remote call {0} from {1}; ignored",
                                               call.MethodName, sender),
                          this);
    }
}

void RaceRoomNetwork::OnPlayerLeave(const Platform::Player& player) {
    if (RaceManager* manager = raceManager.Get()) manager->OnPlayerLeave(player.ActorNumber);
}

void RaceRoomNetwork::OnMasterChanged(const Platform::Player& /*newMaster*/) {
    RaceManager* manager = raceManager.Get();
    // Once the start call has arrived, a new master needs no report. Before that a repeat does no
    // harm, as the manager keeps ready players in a set.
    if (!manager || manager->StartCallReceived()) return;
    // The old master took our ready report with it: the new one would wait for it to time out.
    if (reportedReady_) SendToMaster(kPlayerReady, LocalActorNumber());
}

// The race-start handshake of a race room: every client reports ready to the master; the master
// starts the race for all once every current member is ready (or the ready time-out expires).
#include <algorithm>
#include <string>

#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"

using Engine::Debug;
using Engine::StringFormat;

void RaceManager::ReportPlayerReady() {
    if (!IsOnline() || !network) {
        GrivoIsReady.Invoke();
        return;
    }
    network->SendToMaster("RPC_PlayerReady", network->LocalActorNumber());
}

void RaceManager::RPC_PlayerReady(int actorNumber, int senderActorNumber) {
    if (!network || !network->IsMasterClient()) return;
    // The sender is who is ready: a client can only report itself.
    if (actorNumber != senderActorNumber)
        Debug::LogWarning(StringFormat::Format("[RaceManager] Ready report for {0} sent by {1}; counting the sender",
                                               actorNumber, senderActorNumber),
                          this);
    const std::vector<int> members = network->RoomActorNumbers();
    if (std::find(members.begin(), members.end(), senderActorNumber) == members.end()) {
        Debug::LogWarning(StringFormat::Format("[RaceManager] Ready report from {0}, who is not in the room; ignored",
                                               senderActorNumber),
                          this);
        return;
    }
    if (!_readyPlayers.insert(senderActorNumber).second) return;
    Debug::Log(StringFormat::Format("[RaceManager] Игрок готов: {0}/{1}", static_cast<int>(_readyPlayers.size()),
                                    static_cast<int>(members.size())),
               this);
    if (readyTimer_ < 0.0f && !startForAllSent_) readyTimer_ = readyTimeout;
    CheckAllReady();
}

void RaceManager::OnPlayerLeave(int actorNumber) {
    _readyPlayers.erase(actorNumber);
    if (network && network->IsMasterClient()) CheckAllReady(); // nobody waits for a leaver
}

void RaceManager::CheckAllReady() {
    if (!network || !network->IsMasterClient() || startForAllSent_ || _readyPlayers.empty()) return;
    for (int member : network->RoomActorNumbers())
        if (!_readyPlayers.count(member)) return;
    StartForAll();
}

void RaceManager::StartForAll() {
    if (startForAllSent_ || !network) return;
    startForAllSent_ = true;
    readyTimer_ = -1.0f;
    network->SendToAllBuffered("RPC_StartRaceForAll");
}

void RaceManager::RPC_StartRaceForAll(int senderActorNumber) {
    if (network && senderActorNumber != network->MasterActorNumber()) {
        Debug::LogWarning(StringFormat::Format("[RaceManager] Start call from {0}, who is not the master; ignored",
                                               senderActorNumber),
                          this);
        return;
    }
    if (startForAllReceived_) return; // a repeated start must not restart the countdown
    startForAllReceived_ = true;
    GrivoIsReady.Invoke();
}

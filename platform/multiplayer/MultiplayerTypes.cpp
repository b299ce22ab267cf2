/*
 * Turns the session state and disconnect cause enumerations into text through one stateless switch
 * per overload; the returned views point at string literals, so they stay valid for the whole run.
 */
#include "platform/multiplayer/MultiplayerTypes.h"

namespace Platform {

std::string_view ToString(ClientState state) {
    // Without a default label, compilers that check enum switches can warn here when ClientState
    // gains an enumerator.
    switch (state) {
    case ClientState::PeerCreated: return "PeerCreated";
    case ClientState::ConnectingToMaster: return "ConnectingToMaster";
    case ClientState::ConnectedToMaster: return "ConnectedToMaster";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::JoinedLobby: return "JoinedLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
    case ClientState::Disconnected: return "Disconnected";
    }
    // Reached by a value with no case, such as static_cast<ClientState>(10), one past Disconnected
    // at 9.
    return "Unknown";
}

std::string_view ToString(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::DisconnectByServerLogic: return "DisconnectByServerLogic";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
    case DisconnectCause::InvalidRegion: return "InvalidRegion";
    case DisconnectCause::MaxCcuReached: return "MaxCcuReached";
    case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
    }
    // Flowing off the end without this return would be undefined behaviour for an unmatched cause.
    return "Unknown";
}

} // namespace Platform

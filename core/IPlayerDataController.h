#pragma once
// What the session asks of the player data controller: a local save now, and an upload of the
// backend copy when it is behind. PlayerDataController implements it; the session only calls it,
// so the session can be driven by a recording fake in tests.
class IPlayerDataController {
public:
    virtual ~IPlayerDataController() = default;
    // Builds a fresh record from the session, writes the local save and marks the data changed.
    virtual void SaveLocally() = 0;
    // Fire-and-forget: uploads when the data is marked changed (or `force`) and a user is signed in.
    virtual void TrySyncWithServer(bool force) = 0;
};

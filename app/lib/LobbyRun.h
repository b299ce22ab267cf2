#pragma once
// `vantor lobby`: the scene lobby's road with computer-driven players on the in-process service:
// names and log-in, the region list, a named time room and quick matches into a free-ride room,
// ready states, the master's kick, the start rule and the synced scene load, printing what each
// player's panels show.
namespace Vantor {

// 0 when every player of the started room loaded its scene and the kicked player was back on the
// selection; 1 otherwise.
int RunLobby();

} // namespace Vantor

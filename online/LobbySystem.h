#pragma once
// The multiplayer lobby service. Least form: it exists as the container's eager singleton; the
// connection, regions and rooms arrive with the online screens. A component of the object
// template "LobbySystem".
#include "engine/core/Component.h"

class LobbySystem : public Engine::Component {};

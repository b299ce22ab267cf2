#pragma once
// The ad network service. Least form: it exists as the container's eager singleton; rewarded ads
// arrive with the shop. A component of the object template "AdwellSystem".
#include "engine/core/Component.h"

class AdwellService : public Engine::Component {};

#pragma once
// The in-app store service. Least form: it exists as the container's eager singleton; purchases
// arrive with the shop. A component of the object template "IAPCore".
#include "engine/core/Component.h"

class CorvuIAPService : public Engine::Component {};

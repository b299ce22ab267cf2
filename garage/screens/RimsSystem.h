#pragma once
// A marker component of the rims screen's objects; it has no behaviour.
#include "engine/core/Component.h"

class RimsSystem : public Engine::Component {};

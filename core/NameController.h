#pragma once
// A marker on world-streaming scene objects; it carries no data or behaviour of its own.
#include "engine/core/Component.h"

namespace Vantor::WorldStreaming {

class NameController : public Engine::Component {};

} // namespace Vantor::WorldStreaming

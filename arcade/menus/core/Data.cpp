/*
 * Defines the shared DataRef instance and claims it on creation.
 */
#include "arcade/menus/core/Data.h"

namespace Arcade {

Engine::Ref<DataRef> DataRef::instance;

void DataRef::OnCreate() { ClaimOrRemove(instance, *this); }

} // namespace Arcade

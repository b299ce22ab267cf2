#pragma once
// Lets a benchmark wrap every component's PhysicsStep, Update and LateUpdate call (to time them by
// component type). Unset, the phases call the components directly and the probe costs one test.
namespace Engine {

class Component;

using ComponentCallback = void (Component::*)();
// Must call (component.*callback)() exactly once.
using ComponentCallRunner = void (*)(Component& component, ComponentCallback callback);

// Null restores direct calls. Applies to every world.
void SetComponentCallRunner(ComponentCallRunner runner);

} // namespace Engine

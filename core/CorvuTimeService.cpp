/*
 * Forwards each query straight to the engine and keeps no state, so instances are interchangeable.
 */
#include "core/CorvuTimeService.h"

#include "engine/core/Time.h"
#include "engine/io/Clock.h"

float CorvuTimeService::DeltaTime() const { return Engine::Time::deltaTime(); }

float CorvuTimeService::InGameTime() const { return Engine::Time::time(); }

Engine::DateTime CorvuTimeService::UtcNow() const { return Engine::Clock::UtcNow(); }

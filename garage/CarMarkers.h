#pragma once
// Marker components of the car templates: they have no fields and no behaviour; which template
// parts carry them is content.
#include "engine/core/Component.h"

class DisableAllLod : public Engine::Component {};
class SmallTireBehaviour : public Engine::Component {};
class MiddleTireBehaviour : public Engine::Component {};
class LargeTireBehaviour : public Engine::Component {};
class XLargeTireBehaviour : public Engine::Component {};

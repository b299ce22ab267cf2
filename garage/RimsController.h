#pragma once
// On every rim template: which rim this instance is and of which size class.
#include "core/catalog/CarRimsData.h"
#include "engine/core/Component.h"

class RimsController final : public Engine::Component {
public:
    RimsController() = default;
    RimsController(const RimsController&) = default;

    bool IsRimsShow = false;
    ::RimsType RimsType = ::RimsType::Small;
    int Id = 0; // the rim index
};

#pragma once
// Holder of a kit car's optional add-ons; today only the nitrous.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Platform::VehicleKit {

class Nitrous;

class AddOns : public Engine::Component {
public:
    AddOns() = default;
    AddOns(const AddOns&) = default;

    Engine::Ref<Nitrous> nitrous; // may be empty: a car without nitrous

    Nitrous* GetNitrous() const;

protected:
    // Takes the nitrous from the holder's object or below when none was set.
    void OnCreate() override;
};

} // namespace Platform::VehicleKit

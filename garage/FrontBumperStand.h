/*
 * Ties the shared body-part stand to the front-bumper type: the named calls pass straight to the
 * base, and one override turns its logging on.
 */
#pragma once
// The front-bumper stand; the one stand that writes log lines.
#include "garage/BodyPartStand.h"

namespace Client {

class FrontBumperStand final : public BodyPartStand {
public:
    FrontBumperStand() : BodyPartStand(BodyPartsType::FrontBumper) {}
    FrontBumperStand(const FrontBumperStand&) = default;

    // Returned by reference, so callers can replace the material as well as read it.
    std::shared_ptr<Engine::Material>& FrontBumperMaterial() { return _material; }
    void CreateFrontBumperForCurrentCar() { CreateForCurrentCar(); }
    void SelectFrontBumper() { Select(); }
    void SelectFrontBumperByIndex(int index) { SelectByIndex(index); }
    void SelectFrontBumperByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentFrontBumper() { ReturnToCurrent(); }

protected:
    bool Logs() const override { return true; }
};

} // namespace Client

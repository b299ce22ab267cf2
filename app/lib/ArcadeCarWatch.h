#pragma once
// What a player of the arcade test drives sees and hears of the cars beyond their motion: the body's
// sway, brake lights, skid trails and trails, the car's contact sounds, camera shakes, flags over
// the other cars, the trackside crowd, whoosh and speaker, and the swing gate.
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Arcade {
class CarController;
}

namespace Vantor {

class ArcadeCarWatch {
public:
    // Points the race links at the ground's camera holders and flag rectangles.
    static void LinkGround(Engine::World& world);
    // The race's module set-up of the flags (after the spawning), then their release.
    static bool InitFlags();
    // Logs what changed since the last frame, at `seconds` into the drive.
    void Frame(const std::vector<Arcade::CarController*>& cars, double seconds);
    // The per-second lines.
    void Second(const std::vector<Arcade::CarController*>& cars, int second) const;

private:
    struct Seen {
        bool lights = false, trails = true, shaking = false, impact = false, sparksTold = false;
    };
    std::vector<Seen> seen_;
    bool whoosh_ = false, speaker_ = false;
    float gateLimits_[2] = {0.0f, 0.0f};
    bool gateOpen_ = false;
};

} // namespace Vantor

#pragma once
// The driving display of the player's car: needle tachometer and speedometer, a filled digital
// tachometer, speed, gear and engine-speed numbers, the speed unit, the nitro bar, the traction and
// anti-lock indicators and the pedal bars. It draws the vehicle-physics kit's car first and then,
// when the player's object also carries the race car model, redraws the needles from it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceTypes.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Platform::VehicleKit {
class CarController;
}
namespace Client {
class VehicleController;
class Nitro;
} // namespace Client

// A needle dial.
struct AnalogDial {
    Engine::Ref<Engine::Transform> needle;
    float minNeedleAngle = 0.0f, maxNeedleAngle = 0.0f; // degrees
    float maxReading = 0.0f;                             // the reading at full deflection
    float needleOffset = 1.0f;                           // a factor on the angle

    // The needle's z angle for `reading` (clamped to the dial; a dial of no range rests at its minimum).
    float AngleFor(float reading) const;
    void Show(float reading) const;
};

// A filled bar.
struct FillImage {
    Engine::Ref<Engine::Image> image;
    float minFill = 0.0f, maxFill = 1.0f;

    // The fraction is not clamped here (the image clamps what it shows).
    void Show(float fraction) const;
};

// What the HUD reads from the kit's car in one frame.
struct ZarvekReadings {
    float speedKmh = 0.0f;
    float rpm = 0.0f;
    float maxRpm = 0.0f;
    int gear = 0; // from 0
    bool forward = true;
    bool neutral = false;
    bool tractionControl = false;
    bool antiLock = false;
    float throttle = 0.0f, brake = 0.0f;

    static ZarvekReadings From(const Platform::VehicleKit::CarController& car);
};

class VehicleHUD : public Engine::Component {
public:
    VehicleHUD() = default;
    VehicleHUD(const VehicleHUD&) = default;

    Engine::Ref<Client::VehicleController> vehicleController;
    Engine::Ref<Platform::VehicleKit::CarController> zarvek;
    Engine::Ref<Client::Nitro> vehicleNitro;
    bool autoFindPlayer = true;
    SpeedUnit speedUnit = SpeedUnit::KPH;
    AnalogDial analogTachometer, analogSpeedometer;
    FillImage digitalTachometer, nitroBar;
    Engine::Ref<Engine::Text> speedText, gearText, rpmText, speedUnitText;
    bool rpmGearTextColor = false;
    Engine::Ref<Engine::SceneObject> tcs, abs;
    Engine::Ref<Engine::Image> throttleBar, brakeBar;

    void UpdateZarvek();
    // Draws one frame of the kit's car from its readings.
    void DrawZarvek(const ZarvekReadings& car);
    // Redraws needles, bar and gear from the race car model.
    void DrawRaceCar(const Client::VehicleController& car, const ZarvekReadings* kitCar);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void DrawCommon(const ZarvekReadings& car);
};

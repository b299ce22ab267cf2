#pragma once
// The level reached in each tuning category of one car.

namespace Server {

struct TuningData {
    int Engine = 0;
    int Turbo = 0;
    int Tires = 0;
    int Transmission = 0;
    int Suspension = 0;
    int Nitro = 0;

    bool operator==(const TuningData&) const = default;
};

} // namespace Server

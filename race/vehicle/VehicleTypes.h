#pragma once
// The enumerations of the race car model. The numbers are the ones stored in car templates and sent
// with "SwitchTransmissionType".

namespace Client {

enum class TransmissionType { Automatic = 0, Manual = 1 };
enum class HandlingMode { Normal = 0, Drift = 1 };
enum class WheelAxle { Front = 0, Rear = 1 };
enum class SteeringWheelAxis { X = 0, Y = 1, Z = 2 };

} // namespace Client

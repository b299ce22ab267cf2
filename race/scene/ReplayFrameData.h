#pragma once
// One recorded physics step of one car. Values the car has no component for stay zero or false.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

struct ReplayFrameData {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 velocity;
    Engine::Vector3 angularVelocity;
    float throttle = 0.0f, steer = 0.0f, brake = 0.0f, handbrake = 0.0f;
    float engineRPM = 0.0f;
    int gear = 0;
    float nitroCapacity = 0.0f;
    bool nitroActive = false;
    bool lightsOn = false;
};

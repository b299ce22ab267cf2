#pragma once
// Options of the car installer: the data asset "CarInstallerConfig". The values are those of a new
// configuration; the scene installers read the spawn rotation.
#include "engine/math/Vector3.h"

class CarInstallerConfig {
public:
    Engine::Vector3 DefaultSpawnRotation() const { return _defaultSpawnRotation; }
    bool EnableBodyParts() const { return _enableBodyParts; }
    bool EnableRims() const { return _enableRims; }
    bool EnableDetailedLogging() const { return _enableDetailedLogging; }
    bool ContinueOnBodyPartError() const { return _continueOnBodyPartError; }
    bool ContinueOnRimsError() const { return _continueOnRimsError; }
    int MaxRetryAttempts() const { return _maxRetryAttempts; }

    Engine::Vector3 _defaultSpawnRotation{0.0f, 90.0f, 0.0f}; // Euler degrees
    float _spawnDelay = 0.1f;                                  // not consulted
    bool _enableBodyParts = true;
    bool _enableRims = true;
    bool _enableDetailedLogging = true;
    bool _enableDualExhaust = true;        // not consulted
    bool _useRearBumperPositions = true;   // not consulted
    bool _hideExhaustFlameOnInstall = true; // not consulted
    bool _continueOnBodyPartError = true;
    bool _continueOnRimsError = true;
    int _maxRetryAttempts = 3;
};

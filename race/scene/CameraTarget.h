#pragma once
// A camera position inside a car: which of the race camera manager's three car cameras takes it, the
// sound mix to blend to and whether the race panel shows its rear view while it is active.
#include <string>

#include "engine/core/Component.h"

enum class CameraType { Follow, Interior, Mount };

class CameraTarget : public Engine::Component {
public:
    struct CameraSettings {
        std::string snapshot; // audio mixer snapshot name
        bool showRearViewCamera = false;
    };

    CameraTarget() = default;
    CameraTarget(const CameraTarget&) = default;

    CameraType cameraType = CameraType::Follow;
    CameraSettings cameraSettings;
};

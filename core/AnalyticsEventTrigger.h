#pragma once
// Lets a button send a design event configured on the button itself.
#include <string>

#include "engine/core/Component.h"

class AnalyticsEventTrigger : public Engine::Component {
public:
    std::string _eventName;
    float _value = 0.0f; // sent only when not approximately zero

    // Adds the click handler to the Button on the same object.
    void OnCreate() override;
    void OnClick() const;
};

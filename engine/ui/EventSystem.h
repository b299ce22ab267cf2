#pragma once
// The current UI selection and keyboard or pad navigation between widgets. The first enabled event
// system is the current one. Also answers whether the pointer is over the UI, which tests and the
// scripted command set since no raycast runs here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class EventSystem : public Component {
public:
    // The first enabled event system of those enabled, null when none.
    static EventSystem* Current();

    SceneObject* CurrentSelectedSceneObject() const { return selected_.Get(); }
    // Sends OnDeselect to the old selection's handlers and OnSelect to the new one's; null clears.
    void SetSelectedSceneObject(SceneObject* selected);
    SceneObject* FirstSelectedSceneObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedSceneObject(SceneObject* go) { firstSelected_ = go; }

    // Moves the selection along the selected widget's navigation; false when it stays.
    bool Navigate(MoveDirection direction);

    // While off, Navigate moves nothing (menus switch it off while they capture a key).
    bool navigationEventsEnabled = true;
    bool IsPointerOverSceneObject() const { return pointerOverUi_; }
    void SetPointerOverSceneObject(bool over) { pointerOverUi_ = over; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Ref<SceneObject> selected_;
    Ref<SceneObject> firstSelected_;
    bool pointerOverUi_ = false;
};

// The names of the input axes whose pushes navigate the UI.
class NavigationAxes : public Component {
public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
};

} // namespace Engine

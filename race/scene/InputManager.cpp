/*
 * Tracks the one current input manager and switches a manager together with its touch source.
 * Replacing the current manager disables the old one first. Destroying a manager that has been
 * replaced leaves its successor in place.
 */
#include "race/scene/InputManager.h"

#include "engine/core/Transform.h"

InputManager* InputManager::current_ = nullptr;

InputManager::~InputManager() {
    if (current_ == this) current_ = nullptr;
}

IInputManager* InputManager::instance() { return current_; }

void InputManager::SetInstance(InputManager* manager) {
    if (manager == current_) return;
    if (current_) current_->SetEnabled(false);
    current_ = manager;
}

void InputManager::OnCreate() {
    if (_dontDestroyOnLoad) {
        GetTransform().SetParent(nullptr);
        Engine::Object::KeepAcrossScenes(&GetSceneObject());
    }
    _touchInputManager = GetComponent<ITouchInputManager>();
}

bool InputManager::useTouchInput() const { return _touchInputManager && _touchInputManager->isEnabled(); }

bool InputManager::isEnabled() const { return IsActiveAndEnabled(); }

void InputManager::setIsEnabled(bool enabled) {
    SetEnabled(enabled);
    // The cast finds a touch source that is this same object; calling it again would recurse
    // without end.
    if (_touchInputManager && dynamic_cast<InputManager*>(_touchInputManager) != this)
        _touchInputManager->setIsEnabled(enabled);
}

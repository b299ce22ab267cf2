/*
 * Forwards popup requests made through IGamePopups to the current popup system, and makes one
 * shared adapter the current implementation. Show hands the accept action to both dialog kinds,
 * and either answer to a question destroys its dialog here. With no popup system a request is
 * logged and dropped, and the accept action is not run.
 */
#include "ui/PopupSystemGamePopups.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "ui/PopupSystem.h"

namespace {

PopupSystemGamePopups& Shared() {
    static PopupSystemGamePopups shared; // stateless; lives for the program
    return shared;
}

void Close(BasePopupDialog* dialog) {
    if (dialog) Engine::Object::Destroy(&dialog->GetSceneObject());
}

} // namespace

void PopupSystemGamePopups::Show(const std::string& key, std::function<void()> onAccept) {
    PopupSystem* popups = PopupSystem::Instance();
    if (!popups) {
        Engine::Debug::LogWarning("[Popup] No popup system for popup: " + key);
        return;
    }
    // One action serves the info dialog and the question dialog; only one of them is ever built.
    auto accept = std::make_shared<std::function<void()>>(std::move(onAccept));
    popups->Show(
        key, {}, {}, {}, {},
        [accept](BasePopupDialog* dialog) {
            // The action may be empty, and it runs before the dialog is destroyed.
            if (*accept) (*accept)();
            Close(dialog);
        },
        [](BasePopupDialog* dialog) { Close(dialog); },
        [accept](PopupDialog*) {
            if (*accept) (*accept)();
        });
}

void PopupSystemGamePopups::ShowGameUpdatePopup(const std::string& description) {
    PopupSystem* popups = PopupSystem::Instance();
    if (!popups) {
        Engine::Debug::LogWarning("[Popup] No popup system for popup: game update");
        return;
    }
    popups->ShowGameUpdatePopup(description, {}); // the dialog closes itself on its button
}

void PopupSystemGamePopups::Install() {
    // An implementation already current is kept, which is why Uninstall compares the address
    // before it clears the slot.
    if (!IGamePopups::Current()) IGamePopups::SetCurrent(&Shared());
}

void PopupSystemGamePopups::Uninstall() {
    if (IGamePopups::Current() == &Shared()) IGamePopups::SetCurrent(nullptr);
}

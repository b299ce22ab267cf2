#pragma once
// Makes the text dialogs from their templates under its canvas, each on top of the ones before.
// Returns the new dialog, or null (logged) when its template is missing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopupDialog.h"

namespace Engine {
class Transform;
}

class PopUpDialogBuilder : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _canvas;
    Engine::Ref<BasePopupDialog> _questionDialogTemplate;
    Engine::Ref<PopupDialog> _dialogTemplate;
    Engine::Ref<PopupDialog> _infoDialogTemplate;
    Engine::Ref<PopupDialog> _gameUpdateDialogTemplate;

    BasePopupDialog* OpenDialogQuestion(const std::string& title, const std::string& description,
                                        const std::string& yesLabel, const std::string& noLabel,
                                        BasePopupDialog::Action onYes, BasePopupDialog::Action onNo);
    // Its button only destroys it.
    PopupDialog* OpenDialog(const std::string& label);
    PopupDialog* OpenInfoPopup(const std::string& label, PopupDialog::Action onYes);
    PopupDialog* OpenGameUpdateInformationPopup(const std::string& label, PopupDialog::Action onYes);
};

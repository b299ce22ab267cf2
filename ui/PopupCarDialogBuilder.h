#pragma once
// The car question dialogs: the same two operations as the text builder, on their own templates.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopupDialog.h"

namespace Engine {
class Transform;
}

class PopupCarDialogBuilder : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _canvas;
    Engine::Ref<BasePopupDialog> _carQuestionTemplate;
    Engine::Ref<PopupDialog> _dialogTemplate;

    BasePopupDialog* OpenDialogQuestion(const std::string& title, const std::string& description,
                                        const std::string& yesLabel, const std::string& noLabel,
                                        BasePopupDialog::Action onYes, BasePopupDialog::Action onNo);
    PopupDialog* OpenDialog(const std::string& label);
};

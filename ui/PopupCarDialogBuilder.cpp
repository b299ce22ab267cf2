/*
 * Copies a car template under the canvas and fills the copy in one chain of setters. The question
 * gets two texts, two buttons and two callbacks, the notice only its text. Both give null when the
 * template can't be copied, and the question's callbacks are then dropped without being called.
 */
#include "ui/PopupCarDialogBuilder.h"

#include "ui/PopupTemplates.h"

BasePopupDialog* PopupCarDialogBuilder::OpenDialogQuestion(const std::string& title, const std::string& description,
                                                           const std::string& yesLabel, const std::string& noLabel,
                                                           BasePopupDialog::Action onYes,
                                                           BasePopupDialog::Action onNo) {
    BasePopupDialog* dialog = InstantiatePopupTemplate(_carQuestionTemplate, _canvas.Get(), "car question dialog");
    // Stops here because the chain below needs a dialog to start from.
    if (dialog == nullptr) return nullptr;
    return dialog->SetLabel(title, description)
        ->SetAcceptButton(yesLabel)
        ->SetCancelButton(noLabel)
        ->SetAcceptAction(std::move(onYes))
        ->SetCancelAction(std::move(onNo));
}

// Sets no accept action, so a caller that wants one adds it to the returned dialog.
PopupDialog* PopupCarDialogBuilder::OpenDialog(const std::string& label) {
    PopupDialog* dialog = InstantiatePopupTemplate(_dialogTemplate, _canvas.Get(), "dialog");
    return dialog ? dialog->SetLabel(label) : nullptr;
}

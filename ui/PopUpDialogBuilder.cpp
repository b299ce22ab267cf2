/*
 * Each opener copies its template under the canvas and fills the copy through setters that return
 * the dialog, so the setup is a single chain. When no copy can be made the chain is skipped and
 * the callbacks are dropped without being called, so a caller that waits for an answer must check
 * for null.
 */
#include "ui/PopUpDialogBuilder.h"

#include "ui/PopupTemplates.h"

BasePopupDialog* PopUpDialogBuilder::OpenDialogQuestion(const std::string& title, const std::string& description,
                                                        const std::string& yesLabel, const std::string& noLabel,
                                                        BasePopupDialog::Action onYes, BasePopupDialog::Action onNo) {
    BasePopupDialog* dialog = InstantiatePopupTemplate(_questionDialogTemplate, _canvas.Get(), "question dialog");
    if (dialog == nullptr) return nullptr;
    // The callbacks were taken by value and aren't needed here again, so they are moved into the
    // dialog.
    return dialog->SetLabel(title, description)
        ->SetAcceptButton(yesLabel)
        ->SetCancelButton(noLabel)
        ->SetAcceptAction(std::move(onYes))
        ->SetCancelAction(std::move(onNo));
}

PopupDialog* PopUpDialogBuilder::OpenDialog(const std::string& label) {
    PopupDialog* dialog = InstantiatePopupTemplate(_dialogTemplate, _canvas.Get(), "dialog");
    return dialog ? dialog->SetLabel(label) : nullptr;
}

PopupDialog* PopUpDialogBuilder::OpenInfoPopup(const std::string& label, PopupDialog::Action onYes) {
    PopupDialog* dialog = InstantiatePopupTemplate(_infoDialogTemplate, _canvas.Get(), "info dialog");
    return dialog ? dialog->SetLabel(label)->SetAcceptAction(std::move(onYes)) : nullptr;
}

// Same steps as OpenInfoPopup but on a template of its own, so the update notice can be laid out
// separately.
PopupDialog* PopUpDialogBuilder::OpenGameUpdateInformationPopup(const std::string& label, PopupDialog::Action onYes) {
    PopupDialog* dialog = InstantiatePopupTemplate(_gameUpdateDialogTemplate, _canvas.Get(), "game update dialog");
    return dialog ? dialog->SetLabel(label)->SetAcceptAction(std::move(onYes)) : nullptr;
}

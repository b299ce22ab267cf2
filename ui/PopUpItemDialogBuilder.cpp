/*
 * Builds the item popups in two steps: copy a template under the canvas and set its texts and
 * callbacks, then hand the items to the setter that fits the kind of popup. The three basket
 * questions share the first step through OpenQuestion and differ only in the item setter. The two
 * reward popups share one template and have an accept action but no cancel action. A template that
 * can't be copied gives null at the first step, and the later steps are then skipped.
 */
#include "ui/PopUpItemDialogBuilder.h"

#include "ui/PopupTemplates.h"

// The common part of the basket questions. It returns the popup before it has items, so each
// caller must still add them with its own setter.
BasePopUpItem* PopUpItemDialogBuilder::OpenQuestion(const std::string& label, const std::string& yesLabel,
                                                    const std::string& noLabel, BasePopUpItem::Action onYes,
                                                    BasePopUpItem::Action onNo) {
    BasePopUpItem* popup = InstantiatePopupTemplate(_itemQuestionTemplate, _canvas.Get(), "item question");
    // Returns before the chain, which would otherwise call a setter on null; the callbacks are
    // then dropped without being called.
    if (popup == nullptr) return nullptr;
    return popup->SetLabel(label)
        ->SetAcceptButton(yesLabel)
        ->SetCancelButton(noLabel)
        ->SetAcceptAction(std::move(onYes))
        ->SetCancelAction(std::move(onNo));
}

BasePopUpItem* PopUpItemDialogBuilder::OpenDialogQuestion(const std::string& label, const std::string& yesLabel,
                                                          const std::string& noLabel, BasePopUpItem::Action onYes,
                                                          BasePopUpItem::Action onNo, const CollectableItems& items) {
    BasePopUpItem* popup = OpenQuestion(label, yesLabel, noLabel, std::move(onYes), std::move(onNo));
    // Null is passed on from OpenQuestion, so a caller gets the same answer whichever step
    // stopped.
    return popup ? popup->SetItems(items) : nullptr;
}

// The same question as OpenDialogQuestion, with the basket filled through the performance setter.
BasePopUpItem* PopUpItemDialogBuilder::OpenPerformanceDialogQuestion(const std::string& label,
                                                                     const std::string& yesLabel,
                                                                     const std::string& noLabel,
                                                                     BasePopUpItem::Action onYes,
                                                                     BasePopUpItem::Action onNo,
                                                                     const CollectableItems& items) {
    BasePopUpItem* popup = OpenQuestion(label, yesLabel, noLabel, std::move(onYes), std::move(onNo));
    return popup ? popup->SetPerformanceItems(items) : nullptr;
}

// The same question again, with the basket filled through the paint setter.
BasePopUpItem* PopUpItemDialogBuilder::OpenPaintDialogQuestion(const std::string& label, const std::string& yesLabel,
                                                               const std::string& noLabel,
                                                               BasePopUpItem::Action onYes,
                                                               BasePopUpItem::Action onNo,
                                                               const CollectableItems& items) {
    BasePopUpItem* popup = OpenQuestion(label, yesLabel, noLabel, std::move(onYes), std::move(onNo));
    return popup ? popup->SetPaintItems(items) : nullptr;
}

// Bypasses OpenQuestion because a reward has its own template and nothing to decline: no button
// texts and no cancel action are set, so those stay as the template has them.
BasePopUpItem* PopUpItemDialogBuilder::OpenRewardDialogQuestion(const std::string& label, BasePopUpItem::Action onYes,
                                                                const CollectableItems& items) {
    BasePopUpItem* popup = InstantiatePopupTemplate(_rewardTemplate, _canvas.Get(), "reward popup");
    return popup ? popup->SetLabel(label)->SetAcceptAction(std::move(onYes))->SetRewardItems(items) : nullptr;
}

// Uses the reward template as well, and its name in the log too, so a missing template reads the
// same for both reward popups. Only the last setter differs.
BasePopUpItem* PopUpItemDialogBuilder::OpenAdsRewardDialogQuestion(const std::string& label,
                                                                   BasePopUpItem::Action onYes,
                                                                   const CollectableItems& items) {
    BasePopUpItem* popup = InstantiatePopupTemplate(_rewardTemplate, _canvas.Get(), "reward popup");
    return popup ? popup->SetLabel(label)->SetAcceptAction(std::move(onYes))->SetIAPItems(items) : nullptr;
}

// A plain notice with no items; no accept action is set on it here.
PopupDialog* PopUpItemDialogBuilder::OpenDialog(const std::string& label) {
    PopupDialog* dialog = InstantiatePopupTemplate(_dialogTemplate, _canvas.Get(), "dialog");
    return dialog ? dialog->SetLabel(label) : nullptr;
}

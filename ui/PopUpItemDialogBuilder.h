/*
 * Offers one opener for each kind of item popup, so a caller picks the kind by method and never
 * handles templates. The openers return the finished popup for further changes, and null has to be
 * expected from each. Callbacks are taken by value and moved into the popup, while the items are
 * only read through a reference during the call.
 */
#pragma once
// Makes the item popups (purchase baskets and rewards) from their templates under its canvas.
// Returns the new popup, or null (logged) when its template is missing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopupDialog.h"

namespace Engine {
class Transform;
}

class PopUpItemDialogBuilder : public Engine::Component {
public:
    // The parent of each popup made here.
    Engine::Ref<Engine::Transform> _canvas;
    // Shared by the three basket questions, so a change to it shows in all of them.
    Engine::Ref<BasePopUpItem> _itemQuestionTemplate;
    // Shared by both reward openers.
    Engine::Ref<BasePopUpItem> _rewardTemplate;
    Engine::Ref<PopupDialog> _dialogTemplate;

    BasePopUpItem* OpenDialogQuestion(const std::string& label, const std::string& yesLabel, const std::string& noLabel,
                                      BasePopUpItem::Action onYes, BasePopUpItem::Action onNo,
                                      const CollectableItems& items);
    BasePopUpItem* OpenPerformanceDialogQuestion(const std::string& label, const std::string& yesLabel,
                                                 const std::string& noLabel, BasePopUpItem::Action onYes,
                                                 BasePopUpItem::Action onNo, const CollectableItems& items);
    BasePopUpItem* OpenPaintDialogQuestion(const std::string& label, const std::string& yesLabel,
                                           const std::string& noLabel, BasePopUpItem::Action onYes,
                                           BasePopUpItem::Action onNo, const CollectableItems& items);
    // Has no parameters for button texts or a decline callback, since a reward is only accepted.
    BasePopUpItem* OpenRewardDialogQuestion(const std::string& label, BasePopUpItem::Action onYes,
                                            const CollectableItems& items);
    BasePopUpItem* OpenAdsRewardDialogQuestion(const std::string& label, BasePopUpItem::Action onYes,
                                               const CollectableItems& items);
    // Uses `_dialogTemplate` and returns a PopupDialog, so it has no item setters.
    PopupDialog* OpenDialog(const std::string& label);

private:
    // Private because its popup is unfinished: the public basket openers add the items.
    BasePopUpItem* OpenQuestion(const std::string& label, const std::string& yesLabel, const std::string& noLabel,
                                BasePopUpItem::Action onYes, BasePopUpItem::Action onNo);
};

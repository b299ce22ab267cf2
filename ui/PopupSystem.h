#pragma once
// The one facade through which screens put a question, notice or purchase confirmation in front of
// the player, by popup key. The key selects a definition of the popup database: its type picks the
// builder and template, its localized title becomes the popup's text. Show returns at once; the
// popup appears when the title has loaded. The system keeps no popup: an info dialog destroys
// itself on its button, every other popup stays until a caller's callback destroys it.
//
// The first instance made is the one the game reaches; it survives scene changes. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/BasePopUpItem.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopupDialog.h"

namespace Engine {
class SceneObject;
template <typename T>
class Task;
} // namespace Engine
struct LocalizedTextReference;
struct PopupData;
struct PopupDefinition;
class PopUpDialogBuilder;
class PopUpItemDialogBuilder;

class PopupSystem : public Engine::Component {
public:
    // Loads the text of a title reference; the localisation tables unless replaced (tests).
    using TitleLoader = std::function<Engine::Task<std::string>(const LocalizedTextReference&)>;

    ~PopupSystem() override;
    static PopupSystem* Instance();

    const PopupData* _popupDatabase = nullptr; // not owned; the content system keeps the catalogue
    Engine::Ref<PopUpDialogBuilder> _popUpDialogBuilder;
    Engine::Ref<PopUpItemDialogBuilder> _popUpItemDialogBuilder;
    Engine::Ref<Engine::SceneObject> _profilePopup;        // the account popup template
    Engine::Ref<Engine::SceneObject> _spawnedProfilePopup; // the last one made
    TitleLoader _titleLoader;

    // Any argument may be absent; those the popup's type does not take are ignored.
    void Show(const std::string& popupKey, const std::string& yesLabel = {}, const std::string& noLabel = {},
              BasePopUpItem::Action onYesItem = {}, BasePopUpItem::Action onNoItem = {},
              BasePopupDialog::Action onYesDialog = {}, BasePopupDialog::Action onNoDialog = {},
              PopupDialog::Action Accepted = {}, CollectableItems items = {});
    void ShowGameUpdatePopup(const std::string& description, PopupDialog::Action Accepted);
    void OpenAccountPopup();
    void CloseAccountPopup();

    void OnCreate() override;
    void OnDestroy() override;

    // What Show holds until the title has loaded.
    struct Request {
        std::string YesLabel, NoLabel;
        BasePopUpItem::Action OnYesItem, OnNoItem;
        BasePopupDialog::Action OnYesDialog, OnNoDialog;
        PopupDialog::Action Accepted;
        CollectableItems Items;
    };

private:
    void Build(const PopupDefinition& definition, const std::string& label, Request& request);
    static Engine::Task<void> ShowWhenLoaded(Engine::Ref<PopupSystem> self, std::string key,
                                             Engine::Task<std::string> title, Request request);
};

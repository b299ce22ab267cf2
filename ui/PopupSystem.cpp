/*
 * Opens popups by key: the definition is looked up, its title is loaded as a task, and once that
 * ends the matching builder makes the popup. Show can therefore return before anything is on
 * screen, and what the popup needs travels in a Request meanwhile. One instance is shared and kept
 * across scenes, and the game popups are installed and removed with it. The game update and
 * account popups need no definition and open at once.
 */
#include "ui/PopupSystem.h"

#include "core/catalog/PopupData.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/PopupSystemGamePopups.h"

namespace {
PopupSystem* gInstance = nullptr; // not owned; kept across scene loads

Engine::Task<std::string> LoadFromTables(const LocalizedTextReference& reference) {
    return Engine::Localization::GetLocalizedTextAsync(reference.TableReference,
                                                                 reference.TableEntryReference);
}
} // namespace

PopupSystem::~PopupSystem() {
    if (gInstance == this) gInstance = nullptr;
}

PopupSystem* PopupSystem::Instance() { return gInstance; }

void PopupSystem::OnCreate() {
    // Leaving here also means that the copy isn't kept across scenes and doesn't install the game
    // popups a second time.
    if (gInstance != nullptr) return; // a later copy in a loaded scene is never called
    gInstance = this;
    Engine::Object::KeepAcrossScenes(&GetSceneObject());
    PopupSystemGamePopups::Install();
}

void PopupSystem::OnDestroy() {
    // A copy that never became the instance must not remove the game popups the real one
    // installed.
    if (gInstance != this) return;
    gInstance = nullptr;
    PopupSystemGamePopups::Uninstall();
}

// Takes callbacks for all the popup kinds; the definition's type decides in Build which of them
// are used, and the others are dropped.
void PopupSystem::Show(const std::string& popupKey, const std::string& yesLabel, const std::string& noLabel,
                       BasePopUpItem::Action onYesItem, BasePopUpItem::Action onNoItem,
                       BasePopupDialog::Action onYesDialog, BasePopupDialog::Action onNoDialog,
                       PopupDialog::Action Accepted, CollectableItems items) {
    // An unknown key and an absent database are handled alike: logged, with no popup and no
    // callback called.
    const PopupDefinition* definition = _popupDatabase ? _popupDatabase->Get(popupKey) : nullptr;
    if (definition == nullptr) {
        Engine::Debug::LogError("[Popup] PopupDefinition not found: " + popupKey);
        return;
    }
    Request request{yesLabel,
                    noLabel,
                    std::move(onYesItem),
                    std::move(onNoItem),
                    std::move(onYesDialog),
                    std::move(onNoDialog),
                    std::move(Accepted),
                    std::move(items)};
    // A loader that throws at the call itself becomes a failed task. Both kinds of failure then
    // meet in the one catch in ShowWhenLoaded, and nothing is thrown out of Show for them.
    Engine::Task<std::string> title = [&]() -> Engine::Task<std::string> {
        try {
            return _titleLoader ? _titleLoader(definition->PopupTitle) : LoadFromTables(definition->PopupTitle);
        } catch (...) {
            return Engine::Task<std::string>::FromException(std::current_exception());
        }
    }();
    // Hands over a Ref and the key, not `this` and the definition pointer, because either object
    // may be gone when the title arrives.
    ShowWhenLoaded(Engine::Ref<PopupSystem>(this), popupKey, std::move(title), std::move(request)).Forget();
}

Engine::Task<void> PopupSystem::ShowWhenLoaded(Engine::Ref<PopupSystem> self, std::string key,
                                               Engine::Task<std::string> title, Request request) {
    std::string label;
    try {
        label = co_await title;
    } catch (...) {
        label.clear(); // a title that fails to load gives an empty label; the popup still opens
    }
    // The system may have been destroyed during the wait; the request then ends without a popup.
    PopupSystem* system = self.Get();
    if (system == nullptr) co_return;
    // Looked up again: the database may have been replaced while the title loaded.
    const PopupDefinition* definition = system->_popupDatabase ? system->_popupDatabase->Get(key) : nullptr;
    if (definition == nullptr) co_return;
    system->Build(*definition, label, request);
}

// Moves the callbacks out of the request, so a request serves for one popup only.
void PopupSystem::Build(const PopupDefinition& definition, const std::string& label, Request& r) {
    PopUpDialogBuilder* text = _popUpDialogBuilder.Get();
    PopUpItemDialogBuilder* item = _popUpItemDialogBuilder.Get();
    // Two types use the text builder and the rest the item builder. Only the builder that is
    // needed has to exist: a Reward popup opens even when the text builder is missing. A new text
    // type must be added here as well as in the switch.
    const bool itemType = definition.Type != PopupType::Info && definition.Type != PopupType::IndoDialog;
    if ((itemType && item == nullptr) || (!itemType && text == nullptr)) {
        Engine::Debug::LogError("[Popup] No builder for popup: " + definition.Key);
        return;
    }
    // The test above lets each case use its builder without another null check.
    switch (definition.Type) {
    case PopupType::Info:
        // A notice has one button, so only the Accepted callback is used.
        text->OpenInfoPopup(label, std::move(r.Accepted));
        break;
    case PopupType::IndoDialog:
        // The loaded title fills the dialog's title and the description is left empty.
        text->OpenDialogQuestion(label, std::string(), r.YesLabel, r.NoLabel, std::move(r.OnYesDialog),
                                 std::move(r.OnNoDialog));
        break;
    case PopupType::Reward:
        // Rewards use the item accept callback only; the button texts and the decline callback in
        // the request have no effect.
        item->OpenRewardDialogQuestion(label, std::move(r.OnYesItem), r.Items);
        break;
    case PopupType::AdsReward:
        item->OpenAdsRewardDialogQuestion(label, std::move(r.OnYesItem), r.Items);
        break;
    case PopupType::Shop:
        // The three shop types pass the same arguments and differ only in the opener, and so in
        // how the items are shown.
        item->OpenDialogQuestion(label, r.YesLabel, r.NoLabel, std::move(r.OnYesItem), std::move(r.OnNoItem), r.Items);
        break;
    case PopupType::ShopPerformance:
        item->OpenPerformanceDialogQuestion(label, r.YesLabel, r.NoLabel, std::move(r.OnYesItem),
                                            std::move(r.OnNoItem), r.Items);
        break;
    case PopupType::ShopPaint:
        item->OpenPaintDialogQuestion(label, r.YesLabel, r.NoLabel, std::move(r.OnYesItem), std::move(r.OnNoItem),
                                      r.Items);
        break;
    }
}

// The text comes ready from the caller, so there is no key lookup and no title to wait for.
void PopupSystem::ShowGameUpdatePopup(const std::string& description, PopupDialog::Action Accepted) {
    if (PopUpDialogBuilder* text = _popUpDialogBuilder.Get())
        text->OpenGameUpdateInformationPopup(description, std::move(Accepted));
    else
        Engine::Debug::LogError("[Popup] No builder for popup: game update");
}

void PopupSystem::OpenAccountPopup() {
    const Engine::SceneObject* source = _profilePopup.Get();
    if (source == nullptr) {
        Engine::Debug::LogError("[Popup] Template is missing: account popup");
        return;
    }
    // The copy goes under this object's own transform, not a builder's canvas, and is remembered
    // so that CloseAccountPopup can find it.
    _spawnedProfilePopup = &Engine::Object::Instantiate(*source, &GetTransform());
}

void PopupSystem::CloseAccountPopup() {
    // Does nothing when no account popup has been opened. Only the copy is destroyed, so the
    // template can be used again.
    if (Engine::SceneObject* popup = _spawnedProfilePopup.Get()) Engine::Object::Destroy(popup);
}

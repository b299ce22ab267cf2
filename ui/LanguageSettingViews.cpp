/*
 * Lets the player pick the interface language in two ways that both end in ApplyLocale. The
 * interface page applies a language as soon as its button is clicked. The language window spawns
 * one entry per catalogue item, remembers the code of the last entry clicked in _selectedLocale,
 * and applies it only on confirm. An entry reports its click twice: through its own
 * SelectedLanguage event to the window, and through the static BackgroundImageActivator event to
 * the enabled entries, which is how the mark moves from one to another.
 */
#include "ui/LanguageSettingViews.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackgroundImageActivator.h"
#include "ui/SettingManager.h"

namespace {

void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (Engine::Image* i = image.Get()) i->GetSceneObject().SetActive(shown);
}

void ApplyLocale(const std::string& code) {
    // A code without a matching locale leaves the selected locale as it is, but is still stored as
    // the preference below.
    if (auto locale = Engine::Localization::GetLocale(code)) Engine::Localization::SetSelectedLocale(*locale);
    Engine::Preferences::SetString(LanguageCodes::Key, code);
    Engine::Preferences::Save();
}

} // namespace

// --- interface page ---

void InterfaceSettingView::OnEnable() {
    eng_.BindClick(_engButton.Get(), [this] { ChangeToEnglish(); });
    rus_.BindClick(_rusButton.Get(), [this] { ChangeToRussian(); });
    kz_.BindClick(_kzButton.Get(), [this] { ChangeToKazakh(); });
    LoadSelectedLanguage();
}

void InterfaceSettingView::OnDisable() {
    eng_.Unbind();
    rus_.Unbind();
    kz_.Unbind();
}

// The marks follow the stored preference, with English when nothing is stored, while the label
// reads the engine's selected locale. The two agree only if that locale was set from the same
// code.
void InterfaceSettingView::LoadSelectedLanguage() {
    const std::string code = Engine::Preferences::GetString(LanguageCodes::Key, LanguageCodes::English);
    UpdateLabel();
    MarkOnly(code);
}

// Compares the code exactly with each constant, so at most one mark is shown; a code outside the
// three hides them all.
void InterfaceSettingView::MarkOnly(const std::string& code) {
    Show(_engToggle, code == LanguageCodes::English);
    Show(_rusToggle, code == LanguageCodes::Russian);
    Show(_kzToggle, code == LanguageCodes::Kazakh);
}

void InterfaceSettingView::ChangeToEnglish() {
    SetLocale(LanguageCodes::English);
    MarkOnly(LanguageCodes::English);
}

void InterfaceSettingView::ChangeToRussian() {
    SetLocale(LanguageCodes::Russian);
    MarkOnly(LanguageCodes::Russian);
}

void InterfaceSettingView::ChangeToKazakh() {
    SetLocale(LanguageCodes::Kazakh);
    MarkOnly(LanguageCodes::Kazakh);
}

void InterfaceSettingView::SetLocale(const std::string& code) {
    ApplyLocale(code);
    UpdateLabel();
}

void InterfaceSettingView::UpdateLabel() {
    if (Engine::Text* label = _langLabel.Get()) {
        const auto selected = Engine::Localization::SelectedLocale();
        label->SetText("Now: " + (selected ? selected->ToString() : std::string()));
    }
}

// --- one entry of the language window ---

LanguageItemPrefab::LanguageItemPrefab(const LanguageItemPrefab& other)
    : Engine::Component(other),
      _selectedImage(other._selectedImage),
      _currentLanguage(other._currentLanguage),
      _currentLocale(other._currentLocale),
      _button(other._button) {}

// A button already assigned is kept; the search among the children is only the fallback.
void LanguageItemPrefab::OnCreate() {
    if (!_button) _button = GetComponentInChildren<Engine::Button>(true);
}

void LanguageItemPrefab::UpdateItem(const LanguageItem& item) {
    if (Engine::Text* text = _currentLanguage.Get()) text->SetText(item.CurrentLanguage);
    _currentLocale = item.CurrentLocale;
    if (Engine::Button* button = _button.Get()) button->SetInteractable(false);
    // The entry of the locale in use starts out marked. The others are not touched here, so they
    // keep the mark state they were spawned with.
    const auto selected = Engine::Localization::SelectedLocale();
    if (selected && Engine::Locale::SameCode(selected->Code, _currentLocale)) Show(_selectedImage, true);
}

void LanguageItemPrefab::OnEnable() {
    click_.BindClick(_button.Get(), [this] { OnButtonClick(); });
    // The event is static and has no owner object, hence the null: Unbind then removes the
    // listener without first asking whether an owner still exists.
    relay_.Bind(nullptr, BackgroundImageActivator::OnActivateBackground(),
                [this](Engine::Image* image) { OnActivateBackground(image); });
}

void LanguageItemPrefab::OnDisable() {
    click_.Unbind();
    relay_.Unbind();
}

// The window learns the code first, then the marks change. With entries A and B, a click on A
// sends A's image round: A finds its own image and shows it, B finds a different one and hides its
// mark.
void LanguageItemPrefab::OnButtonClick() {
    SelectedLanguage.Invoke(_currentLocale);
    BackgroundImageActivator::ActivateBackground(_selectedImage.Get());
}

void LanguageItemPrefab::OnActivateBackground(Engine::Image* activated) {
    Show(_selectedImage, _selectedImage.Get() == activated);
}

// --- the language window ---

void LanguageWindowView::OnCreate() {
    const Engine::SceneObject* source = _languageItemPrefab.Get();
    // Without a content object the entries go directly under the window's own object.
    Engine::SceneObject* parent = _content ? _content.Get() : &GetSceneObject();
    if (source == nullptr) return;
    for (const LanguageItem& item : _languageData.LanguageItems) {
        Engine::SceneObject& entry = Engine::Object::Instantiate(*source, &parent->GetTransform());
        entry.SetActive(true);
        // Only spawned objects that carry a LanguageItemPrefab are filled in and remembered, so
        // OnEnable has just these to listen to.
        if (auto* view = entry.GetComponent<LanguageItemPrefab>()) {
            view->UpdateItem(item);
            _spawnedLanguageItems.emplace_back(view);
        }
    }
}

void LanguageWindowView::OnEnable() {
    confirm_.BindClick(_confirmButton.Get(), [this] { OnConfirm(); });
    cancel_.BindClick(_cancelButton.Get(), [this] { OnCancel(); });
    // One slot per spawned entry, so index i means the same entry in both lists. A slot that
    // already exists is not reset by this, because ListenerBinding's copy assignment does nothing;
    // an old listener goes through Unsubscribe or through the Unbind at the start of Bind.
    entries_.assign(_spawnedLanguageItems.size(), ListenerBinding());
    for (std::size_t i = 0; i < _spawnedLanguageItems.size(); ++i)
        if (LanguageItemPrefab* entry = _spawnedLanguageItems[i].Get())
            entries_[i].Bind(entry, entry->SelectedLanguage, [this](std::string code) { OnSelectedLanguage(code); });
}

// Runs on disable and again on destroy. Unbind empties the binding as it removes the listener, so
// the second run finds nothing to do.
void LanguageWindowView::Unsubscribe() {
    confirm_.Unbind();
    cancel_.Unbind();
    for (auto& binding : entries_) binding.Unbind();
}

void LanguageWindowView::OnDisable() { Unsubscribe(); }
void LanguageWindowView::OnDestroy() { Unsubscribe(); }

void LanguageWindowView::OnSelectedLanguage(const std::string& code) { _selectedLocale = code; }

void LanguageWindowView::OnConfirm() {
    // The language is applied before the page changes, and also when there is no SettingManager to
    // go back with.
    SetLocale(_selectedLocale);
    if (SettingManager* pages = SettingManager::Instance()) pages->BackPreviewsWindow();
}

void LanguageWindowView::OnCancel() {
    if (SettingManager* pages = SettingManager::Instance()) pages->BackPreviewsWindow();
}

void LanguageWindowView::SetLocale(const std::string& code) {
    if (code.empty()) return;
    ApplyLocale(code);
}

#pragma once
// The interface language: the interface page with one button per language, and the language window
// listing the language catalogue with confirm and cancel, opened over the current settings page.
// The choice is the engine's selected locale and the preference "SelectedLocale".
#include <string>
#include <vector>

#include "core/catalog/ServerRoomData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BaseSettingView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace LanguageCodes {
inline constexpr const char* English = "en-US";
inline constexpr const char* Russian = "ru-RU";
inline constexpr const char* Kazakh = "kk-KZ";
inline constexpr const char* Key = "SelectedLocale";
} // namespace LanguageCodes

class InterfaceSettingView : public BaseSettingView {
public:
    Engine::Ref<Engine::Button> _engButton, _rusButton, _kzButton;
    Engine::Ref<Engine::Image> _engToggle, _rusToggle, _kzToggle;
    Engine::Ref<Engine::Text> _langLabel;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeToEnglish();
    void ChangeToRussian();
    void ChangeToKazakh();
    void SetLocale(const std::string& code);
    void LoadSelectedLanguage();

private:
    void MarkOnly(const std::string& code);
    void UpdateLabel();
    ListenerBinding eng_, rus_, kz_;
};

class LanguageItemPrefab : public Engine::Component {
public:
    LanguageItemPrefab() = default;
    LanguageItemPrefab(const LanguageItemPrefab& other);

    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Engine::Text> _currentLanguage;
    Engine::UiEvent<std::string> SelectedLanguage;
    std::string _currentLocale;
    Engine::Ref<Engine::Button> _button;

    void OnCreate() override;
    void UpdateItem(const LanguageItem& item);
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick();
    void OnActivateBackground(Engine::Image* activated);

private:
    ListenerBinding click_, relay_;
};

class LanguageWindowView : public BaseSettingView {
public:
    LanguageData _languageData;
    Engine::Ref<Engine::SceneObject> _languageItemPrefab; // the entry template
    Engine::Ref<Engine::Button> _confirmButton, _cancelButton;
    Engine::Ref<Engine::SceneObject> _content;
    std::string _selectedLocale;
    std::vector<Engine::Ref<LanguageItemPrefab>> _spawnedLanguageItems;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSelectedLanguage(const std::string& code);
    void OnConfirm();
    void OnCancel();
    // Applies and stores `code`; an empty code (nothing chosen) changes nothing.
    static void SetLocale(const std::string& code);

private:
    void Unsubscribe();
    ListenerBinding confirm_, cancel_;
    std::vector<ListenerBinding> entries_;
};

/*
 * Builds the popup layer in code: a canvas with a layer for open popups, an inactive holder of
 * templates, and the components that make popups from them. Build creates the dialog, item and row
 * templates, wires them into three dialog builders that all point at the same layer, and sets up
 * PopupSystem with the text and item builders and the profile template. Some templates are shared
 * between builders, so the order of steps in Build matters. LoadDatabase fetches the popup
 * database that a caller can pass to Build, or gives null when there is none.
 */
#include "ui/shell/PopupShellBuilder.h"

#include <string>

#include "core/catalog/PopupData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/PopupCarDialogBuilder.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/AccountWindowView.h"
#include "ui/SignInWindows.h"
#include "ui/TextureImage.h"
#include "engine/ui/InputField.h"
#include "ui/LoadingScreen.h"
#include "ui/ProfileSettingView.h"
#include "ui/BuilderParts.h"

using BuilderParts::Child;
using BuilderParts::ChildWith;

namespace {

// The shop and tasks overlay uses 20, so a popup at 50 is drawn over the window that opened it.
constexpr int kPopupSortingOrder = 50; // above the menus, below the loading and fade canvases

// Returned by value: the struct refers to the created children, so assigning it to YesButton or
// NoButton does not duplicate them. Both currency icons are created active, and no currency is
// chosen here.
PopupItemButton ItemButton(Engine::SceneObject& parent, const std::string& name) {
    PopupItemButton b;
    b.Button = &ChildWith<Engine::Button>(parent, name);
    Engine::SceneObject& go = b.Button->GetSceneObject();
    b.Label = &ChildWith<Engine::Text>(go, "Label");
    b.CoinImage = &ChildWith<Engine::Image>(go, "CoinIcon");
    b.GemImage = &ChildWith<Engine::Image>(go, "GemIcon");
    return b;
}

PopupDialog& NoticeTemplate(Engine::SceneObject& templates, const std::string& name) {
    auto& dialog = ChildWith<PopupDialog>(templates, name);
    dialog._label = &ChildWith<Engine::Text>(dialog.GetSceneObject(), "Label");
    dialog._button = &ChildWith<Engine::Button>(dialog.GetSceneObject(), "Ok");
    return dialog;
}

BasePopupDialog& QuestionTemplate(Engine::SceneObject& templates, const std::string& name) {
    auto& dialog = ChildWith<BasePopupDialog>(templates, name);
    Engine::SceneObject& go = dialog.GetSceneObject();
    dialog._title = &ChildWith<Engine::Text>(go, "Title");
    dialog._description = &ChildWith<Engine::Text>(go, "Description");
    dialog.YesButton = ItemButton(go, "Yes");
    dialog.NoButton = ItemButton(go, "No");
    return dialog;
}

// One row kind; every row shows a cost (or amount), a name and an icon, the others add their own.
BasePopUpCollectableItem& RowTemplate(Engine::SceneObject& templates, const std::string& name) {
    auto& row = ChildWith<BasePopUpCollectableItem>(templates, name);
    Engine::SceneObject& go = row.GetSceneObject();
    row.ItemIcon = &ChildWith<Engine::Image>(go, "Icon");
    row.CostLabel = &ChildWith<Engine::Text>(go, "Cost");
    row.ItemNameLabel = &ChildWith<Engine::Text>(go, "Name");
    row.CoinImage = &ChildWith<Engine::Image>(go, "CoinIcon");
    row.GemImage = &ChildWith<Engine::Image>(go, "GemIcon");
    return row;
}

// Content starts as an empty holder. The row templates are not placed in it but assigned to the
// popup separately, so a new popup has no rows of its own.
BasePopUpItem& ItemPopupTemplate(Engine::SceneObject& templates, const std::string& name) {
    auto& popup = ChildWith<BasePopUpItem>(templates, name);
    Engine::SceneObject& go = popup.GetSceneObject();
    popup._label = &ChildWith<Engine::Text>(go, "Label");
    popup.YesButton = ItemButton(go, "Yes");
    popup.NoButton = ItemButton(go, "No");
    popup.Content = &Child(go, "Content").GetTransform();
    return popup;
}

// The rows are children of templates, not of the popup, which merely points at them; that lets
// Build share two of them with the reward popup. RowTemplate gives the four kinds their common
// parts, and each block adds the fields its kind needs beyond those.
void AddRowTemplates(Engine::SceneObject& templates, BasePopUpItem& popup) {
    auto& item = RowTemplate(templates, "ItemRow");
    item.DeleteButton = &ChildWith<Engine::Button>(item.GetSceneObject(), "Delete");
    popup._itemTemplate = &item;

    auto& reward = RowTemplate(templates, "RewardRow");
    reward.AwardMiniIcon = &ChildWith<Engine::Image>(reward.GetSceneObject(), "MiniIcon");
    popup._rewardItemTemplate = &reward;

    // Gets no delete button, unlike the item and paint rows; DeleteButton keeps its default here
    // and in the reward row.
    auto& performance = RowTemplate(templates, "PerformanceRow");
    performance.PerformanceLevelLabel = &ChildWith<Engine::Text>(performance.GetSceneObject(), "Level");
    performance.PerformanceFillImage = &ChildWith<Engine::Image>(performance.GetSceneObject(), "LevelBar");
    popup._performanceItemTemplate = &performance;

    auto& paint = RowTemplate(templates, "PaintRow");
    paint.MaterialLabel = &ChildWith<Engine::Text>(paint.GetSceneObject(), "Material");
    paint.DeleteButton = &ChildWith<Engine::Button>(paint.GetSceneObject(), "Delete");
    popup._paintItemTemplate = &paint;
}

// The profile popup: two tabs over the account and switch panels, the sign-in, registration and
// password-reset panels behind them.
Engine::SceneObject& ProfileTemplate(Engine::SceneObject& templates) {
    auto& popup = ChildWith<ProfileSettingView>(templates, "ProfilePopup");
    Engine::SceneObject& go = popup.GetSceneObject();
    popup._closeButton = &ChildWith<Engine::Button>(go, "Close");
    popup._accountButton = &ChildWith<Engine::Button>(go, "AccountTab");
    popup._switchButton = &ChildWith<Engine::Button>(go, "SwitchTab");
    popup._accountSelectedImage = &ChildWith<Engine::Image>(popup._accountButton->GetSceneObject(), "Selected");
    popup._switchSelectedImage = &ChildWith<Engine::Image>(popup._switchButton->GetSceneObject(), "Selected");

    auto& account = ChildWith<AccountWindowView>(go, "AccountWindow", false);
    // The LoadingScreen object is active within its window and its Panel child starts hidden, so
    // the panel can be shown or hidden without switching the component's own object.
    auto& loading = ChildWith<LoadingScreen>(account.GetSceneObject(), "LoadingScreen");
    loading._loadingPanel = &Child(loading.GetSceneObject(), "Panel", false);
    account._loadingScreen = &loading;
    Engine::SceneObject& page = account.GetSceneObject();
    account._emailLogo = &Child(page, "EmailLogo", false);
    account._googleLogo = &ChildWith<Engine::Image>(page, "GoogleLogo", false);
    account._appleLogo = &ChildWith<Engine::Image>(page, "AppleLogo", false);
    account._facebookLogo = &ChildWith<Engine::Image>(page, "FacebookLogo", false);
    // The placeholder starts shown and the avatar hidden, so the page has something in the
    // picture's place before an avatar is set.
    account._downloadImage = &Child(page, "AvatarPlaceholder");
    account._rawImage = &ChildWith<TextureImage>(page, "Avatar", false);
    account._userNameField = &ChildWith<Engine::InputField>(page, "Name");
    account._logOutButton = &ChildWith<Engine::Button>(page, "Logout");
    account._saveButton = &ChildWith<Engine::Button>(page, "Save");
    account._uploadImage = &ChildWith<Engine::Button>(page, "UploadImage");
    account._changeImage = &ChildWith<Engine::Button>(page, "ChangeImage");
    account._deleteAccountButton = &ChildWith<Engine::Button>(page, "DeleteAccount");
    popup._accountWindowView = &account;

    auto& switchPanel = ChildWith<SwitchAccountWindowView>(go, "SwitchAccountWindow", false);
    switchPanel._appleSignInButton = &ChildWith<Engine::Button>(switchPanel.GetSceneObject(), "AppleSignIn");
    switchPanel._emailSignInButton = &ChildWith<Engine::Button>(switchPanel.GetSceneObject(), "EmailSignIn");
    popup._switchAccountWindowView = &switchPanel;

    // All three are created before any is wired because they point at one another: sign-in needs
    // registration and reset, and registration needs sign-in. Creating and wiring them one at a
    // time would leave one of those references without a target.
    auto& signIn = ChildWith<AuthorizationWindowView>(go, "AuthorizationWindow", false);
    auto& registration = ChildWith<RegistrationWindowView>(go, "RegistrationWindow", false);
    auto& reset = ChildWith<ResetPasswordWindowView>(go, "ResetPasswordWindow", false);
    Engine::SceneObject& signInGo = signIn.GetSceneObject();
    signIn._inputFieldEmail = &ChildWith<Engine::InputField>(signInGo, "Email");
    signIn._inputFieldPassword = &ChildWith<Engine::InputField>(signInGo, "Password");
    signIn._inputFieldPassword->SetContentType(Engine::InputField::ContentType::Password);
    signIn._applyButton = &ChildWith<Engine::Button>(signInGo, "Apply");
    signIn._signUpButton = &ChildWith<Engine::Button>(signInGo, "SignUp");
    signIn._resetPasswordButton = &ChildWith<Engine::Button>(signInGo, "ResetPassword");
    signIn._registrationWindowView = &registration;
    signIn._resetPasswordWindowView = &reset;
    signIn._profileSettingView = &popup;
    Engine::SceneObject& registrationGo = registration.GetSceneObject();
    registration._inputFieldEmail = &ChildWith<Engine::InputField>(registrationGo, "Email");
    registration._inputFieldPassword = &ChildWith<Engine::InputField>(registrationGo, "Password");
    registration._inputFieldConfirmPassword = &ChildWith<Engine::InputField>(registrationGo, "ConfirmPassword");
    // Both password fields get the masked type; with one left out, it would show the same password
    // in plain text.
    registration._inputFieldPassword->SetContentType(Engine::InputField::ContentType::Password);
    registration._inputFieldConfirmPassword->SetContentType(Engine::InputField::ContentType::Password);
    registration._applyButton = &ChildWith<Engine::Button>(registrationGo, "Apply");
    registration._backButton = &ChildWith<Engine::Button>(registrationGo, "Back");
    registration._signInButton = &ChildWith<Engine::Button>(registrationGo, "SignIn");
    registration._authorizationWindowView = &signIn;
    registration._profileSettingView = &popup;
    registration._accountWindowView = &account;
    Engine::SceneObject& resetGo = reset.GetSceneObject();
    reset._emailField = &ChildWith<Engine::InputField>(resetGo, "Email");
    reset._sendRequest = &ChildWith<Engine::Button>(resetGo, "Send");
    reset._backButton = &ChildWith<Engine::Button>(resetGo, "Back");
    reset._cancelButton = &ChildWith<Engine::Button>(resetGo, "Cancel");
    // These three fields take the panels' scene objects, whereas the account and switch fields
    // above take the view components.
    popup._authorizationWindowView = &signInGo;
    popup._registrationWindowView = &registrationGo;
    popup._resetPasswordWindowView = &resetGo;
    return go;
}

} // namespace

// Creates a new root in scene at each call and does not look for an existing popup system, so call
// it once per popup layer. The database may be null and is stored as given.
PopupSystem& PopupShellBuilder::Build(Engine::Scene& scene, const PopupData* database) {
    Engine::SceneObject& root = scene.GetWorld().CreateSceneObject(RootName, &scene);
    root.AddComponent<Engine::Canvas>().SetSortingOrder(kPopupSortingOrder);
    // Open popups go here. The layer is a sibling of Templates, so a copy placed in it is not
    // hidden by the inactive template holder.
    Engine::Transform& layer = Child(root, LayerName).GetTransform();
    // Inactive, so the templates never run; their copies under the layer are active.
    Engine::SceneObject& templates = Child(root, "Templates", false);

    auto& text = root.AddComponent<PopUpDialogBuilder>();
    text._canvas = &layer;
    text._questionDialogTemplate = &QuestionTemplate(templates, "QuestionDialog");
    // Also lent to the item and car builders below, so this builder has to be set up before them.
    text._dialogTemplate = &NoticeTemplate(templates, "Dialog");
    text._infoDialogTemplate = &NoticeTemplate(templates, "InfoDialog");
    text._gameUpdateDialogTemplate = &NoticeTemplate(templates, "GameUpdateDialog");

    auto& items = root.AddComponent<PopUpItemDialogBuilder>();
    items._canvas = &layer;
    // The item question gets all four row kinds. The reward popup then borrows its reward and item
    // rows, so AddRowTemplates must run before those two assignments, or they would copy unset
    // fields.
    BasePopUpItem& question = ItemPopupTemplate(templates, "ItemQuestion");
    AddRowTemplates(templates, question);
    BasePopUpItem& reward = ItemPopupTemplate(templates, "RewardPopup");
    reward._rewardItemTemplate = question._rewardItemTemplate;
    reward._itemTemplate = question._itemTemplate;
    items._itemQuestionTemplate = &question;
    items._rewardTemplate = &reward;
    items._dialogTemplate = text._dialogTemplate;

    auto& cars = root.AddComponent<PopupCarDialogBuilder>();
    cars._canvas = &layer;
    cars._carQuestionTemplate = &QuestionTemplate(templates, "CarQuestionDialog");
    cars._dialogTemplate = text._dialogTemplate;

    // Comes after the dialog builders, since the text and item builders are assigned to its
    // fields.
    auto& system = root.AddComponent<PopupSystem>();
    system._popupDatabase = database;
    system._popUpDialogBuilder = &text;
    // OverlayShellBuilder::UsePopups copies this field into the task lists, so it must be set
    // before that call.
    system._popUpItemDialogBuilder = &items;
    system._profilePopup = &ProfileTemplate(templates);
    return system;
}

// A missing content system and a missing database take the same path: one warning and a null
// result, which Build accepts. The null test comes first in the condition, so the registry is not
// reached through a null pointer.
const PopupData* PopupShellBuilder::LoadDatabase() {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    // Asked first, so a build without catalogues gets one clear line instead of a resource error.
    if (content == nullptr || content->Registry().FindDataAsset(DatabaseKey) == nullptr) {
        Engine::Debug::LogWarning(std::string("[Popup] No popup database \"") + DatabaseKey +
                                  "\" in the content; every popup key is unknown");
        return nullptr;
    }
    return content->LoadResource<PopupData>(DatabaseKey);
}

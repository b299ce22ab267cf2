/*
 * Shows friends and incoming requests as rows of one list, each row reporting its clicks through
 * events that the panel answers. The Friends map, keyed by user id, is the shared state: it tells
 * which rows exist, stops duplicates, and is checked again after each database read because other
 * calls may have changed it meanwhile. Requests are read when the panel is enabled, while friends
 * come from comparing a full list with the map. Accepting turns a request row into a friend row in
 * place; rejecting and deleting take the row out of the map before its object is destroyed.
 */
#include "online/RoomFriendPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/FriendSystem.h"
#include "platform/backend/Snapshot.h"
#include "ui/BackgroundImageActivator.h"
#include "ui/BasePopupDialog.h"
#include "ui/PopupSystem.h"

namespace {

Engine::SceneObject& ChildObject(Engine::Transform& parent, const std::string& name) {
    Engine::SceneObject& go = parent.GetSceneObject().GetWorld().CreateSceneObject(name, &parent.GetSceneObject().GetScene());
    go.GetTransform().SetParent(&parent, false);
    return go;
}

// A missing object is skipped, so a status widget may lack some of its images.
void Show(Engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

// Like its two siblings, it hides the other images before showing its own, so one state replaces
// another whichever was shown before.
void UserStatus::SetOnlineStatus() {
    Show(_offlineImage, false);
    Show(_inGameImage, false);
    Show(_onlineImage, true);
    if (_userStatus) _userStatus->SetText("online");
}

void UserStatus::SetOfflineStatus() {
    Show(_onlineImage, false);
    Show(_inGameImage, false);
    Show(_offlineImage, true);
    if (_userStatus) _userStatus->SetText("offline");
}

void UserStatus::SetGameStatus() {
    Show(_onlineImage, false);
    Show(_offlineImage, false);
    Show(_inGameImage, true);
    if (_userStatus) _userStatus->SetText("in game");
}

std::string UserStatus::Shown() const { return _userStatus ? _userStatus->GetText() : std::string(); }

// Wires the row's own buttons to its events, so that the panel only has to subscribe to those. The
// row starts out looking like a friend; LoadIncomingRequests switches it with SetupRequestMode.
UserItemPrefab& UserItemPrefab::Create(Engine::Transform& parent) {
    Engine::SceneObject& go = ChildObject(parent, "UserItemPrefab");
    auto& item = go.AddComponent<UserItemPrefab>();
    item._button = &go.AddComponent<Engine::Button>();
    item._usernameLabel = &ChildObject(go.GetTransform(), "Name").AddComponent<Engine::Text>();
    Engine::SceneObject& statusGo = ChildObject(go.GetTransform(), "UserStatus");
    item._userStatus = &statusGo.AddComponent<UserStatus>();
    item._userStatus->_userStatus = &ChildObject(statusGo.GetTransform(), "Text").AddComponent<Engine::Text>();
    item._userStatus->_onlineImage = &ChildObject(statusGo.GetTransform(), "Online");
    item._userStatus->_offlineImage = &ChildObject(statusGo.GetTransform(), "Offline");
    item._userStatus->_inGameImage = &ChildObject(statusGo.GetTransform(), "InGame");
    item._selectedImage = &ChildObject(go.GetTransform(), "Selected").AddComponent<Engine::Image>();
    item._selectedImage->GetSceneObject().SetActive(false);
    item._deleteButton = &ChildObject(go.GetTransform(), "Delete").AddComponent<Engine::Button>();
    item._acceptButton = &ChildObject(go.GetTransform(), "Accept").AddComponent<Engine::Button>();
    item._rejectButton = &ChildObject(go.GetTransform(), "Reject").AddComponent<Engine::Button>();
    // The template's look of a friend item: delete shown, no request buttons.
    item._acceptButton->GetSceneObject().SetActive(false);
    item._rejectButton->GetSceneObject().SetActive(false);
    UserItemPrefab* self = &item;
    // The lambdas read _userName at the time of the click and not now, when it is still empty;
    // UpdateName may set or change it later.
    item._deleteButton->OnClick().AddListener([self] { self->Deleted.Invoke(self->_userName); });
    item._acceptButton->OnClick().AddListener([self] { self->Accepted.Invoke(self->_userName); });
    item._rejectButton->OnClick().AddListener([self] { self->Rejected.Invoke(self->_userName); });
    item._button->OnClick().AddListener([self] { self->OnButtonClick(); });
    return item;
}

// All enabled rows hear the same shared event, and each shows its highlight only if the announced
// image is its own. Selecting one row thereby clears the others without the rows knowing each
// other. The listener captures this, so OnDisable must take it off.
void UserItemPrefab::OnEnable() {
    highlightId_ = BackgroundImageActivator::OnActivateBackground().AddListener([this](Engine::Image* image) {
        if (_selectedImage) _selectedImage->GetSceneObject().SetActive(image == _selectedImage);
    });
}

void UserItemPrefab::OnDisable() { BackgroundImageActivator::OnActivateBackground().RemoveListener(highlightId_); }

// Listeners of Clicked run first; the highlight, on this row and on the others, changes
// afterwards.
void UserItemPrefab::OnButtonClick() {
    Clicked.Invoke();
    BackgroundImageActivator::ActivateBackground(_selectedImage);
}

bool UserItemPrefab::Selected() const { return _selectedImage && _selectedImage->GetSceneObject().ActiveSelf(); }

std::string UserItemPrefab::DisplayName() const { return _usernameLabel ? _usernameLabel->GetText() : std::string(); }
bool UserItemPrefab::DeleteShown() const { return _deleteButton && _deleteButton->GetSceneObject().ActiveSelf(); }
bool UserItemPrefab::RequestButtonsShown() const {
    return _acceptButton && _acceptButton->GetSceneObject().ActiveSelf() && _rejectButton->GetSceneObject().ActiveSelf();
}

// The label gets the name, but _userName gets the user id. That id is what Accepted, Rejected and
// Deleted hand to the panel, which looks rows up by it.
void UserItemPrefab::UpdateName(const std::string& username, const std::string& userId) {
    if (_usernameLabel) _usernameLabel->SetText(username);
    _userName = userId;
}

// Uses the three buttons without null checks, so the row must have them, as one made by Create
// does. The flag set here keeps UpdateFriendList from treating the row as a lost friend.
void UserItemPrefab::SetupRequestMode() {
    isRequest_ = true;
    _deleteButton->GetSceneObject().SetActive(false);
    _acceptButton->GetSceneObject().SetActive(true);
    _rejectButton->GetSceneObject().SetActive(true);
}

// From here on the row counts as a friend. The delete button does not come back by itself;
// OnAcceptFriend calls ShowDeleteButton for that.
void UserItemPrefab::HideRequestButtons() {
    isRequest_ = false;
    _acceptButton->GetSceneObject().SetActive(false);
    _rejectButton->GetSceneObject().SetActive(false);
}

void UserItemPrefab::ShowDeleteButton() { _deleteButton->GetSceneObject().SetActive(true); }

UserItemPrefab* RoomFriendPanel::ItemOf(const std::string& userId) const {
    auto it = Friends.find(userId);
    return it == Friends.end() ? nullptr : it->second;
}

// The friend system is looked up first because both the subscription and the loading of requests
// need it. Rows survive a disable, so after reopening only requests that are not yet listed are
// added.
void RoomFriendPanel::OnEnable() {
    if (!_friendSystem) _friendSystem = GetComponentInParent<FriendSystem>(true);
    if (_addFriendField)
        submitId_ = _addFriendField->OnSubmit().AddListener([this](std::string text) { OnAddFriend(text); });
    if (_friendSystem)
        deletedId_ = _friendSystem->FriendDeleted.AddListener([this](std::string id) { OnFriendDeleted(id); });
    LoadIncomingRequests().Forget();
}

void RoomFriendPanel::OnDisable() {
    if (_addFriendField) _addFriendField->OnSubmit().RemoveListener(submitId_);
    if (_friendSystem) _friendSystem->FriendDeleted.RemoveListener(deletedId_);
}

void RoomFriendPanel::OnAddFriend(const std::string& shortUserId) {
    if (_friendSystem) _friendSystem->SendFriendRequest(shortUserId).Forget();
    // The field is emptied at once, whatever becomes of the request, and without raising its
    // change event.
    if (_addFriendField) _addFriendField->SetTextWithoutNotify("");
}

// Reads the requester ids, then fetches their user records one at a time. After each wait the
// panel may be gone or the map changed, hence the repeated tests. A requester whose record is not
// found is skipped and the rest go on.
Engine::Task<void> RoomFriendPanel::LoadIncomingRequests() {
    if (!_friendSystem || !_friendSystem->UserId() || !_content) co_return;
    Engine::Ref<RoomFriendPanel> self = this;
    Engine::Task<Platform::Snapshot> reading = _friendSystem->DatabaseReference()
                                                   ->Child("friendRequests")
                                                   .Child(*_friendSystem->UserId())
                                                   .Child("incoming")
                                                   .GetValueAsync();
    Platform::Snapshot incoming = co_await reading;
    if (!self || !incoming.Exists()) co_return;
    for (const Platform::Snapshot& child : incoming.Children()) {
        const std::string requester = child.Key();
        if (!self || !self->_friendSystem) co_return;
        if (self->Friends.count(requester)) continue; // listed already (a request shown before, or a friend)
        Engine::Task<std::optional<Server::User>> fetching = self->_friendSystem->GetUserById(requester);
        const std::optional<Server::User> user = co_await fetching;
        // Tested again after the fetch: the same person may have got a row meanwhile, for instance
        // from a second load started by closing and reopening the panel.
        if (!self || !user || self->Friends.count(requester)) continue;
        UserItemPrefab& item = UserItemPrefab::Create(*self->_content);
        item.UpdateName(user->PlayerName.value_or(std::string()), user->UserId.value_or(requester));
        item.SetupRequestMode();
        RoomFriendPanel* panel = self.Get();
        item.Accepted.AddListener([panel](std::string id) { panel->OnAcceptFriend(id); });
        item.Rejected.AddListener([panel](std::string id) { panel->OnRejectFriend(id); });
        // The map key is the requester id, while the row's events carry the id inside the record
        // if it has one. Lookups from those events rely on the two being the same.
        self->Friends[requester] = &item;
    }
}

// Brings the rows in line with the given list. With friend rows A and B, a request row C and the
// list B, D: left starts as A, B; B is struck off, D is fetched and added, and A, which remains,
// is deleted. C is not touched.
void RoomFriendPanel::UpdateFriendList(const std::vector<std::string>& friendList) {
    // The ids are gathered first because OnFriendDeleted erases from Friends, which must not
    // happen while a loop is walking over that map.
    std::vector<std::string> left;
    for (const auto& [id, item] : Friends)
        if (!item->IsRequest()) left.push_back(id); // open requests are no part of the friend list
    for (const std::string& id : friendList) {
        if (!Friends.count(id)) OnFriendAdded(id).Forget();
        std::erase(left, id);
    }
    for (const std::string& id : left) OnFriendDeleted(id);
}

// Adds the row only after the user record has arrived. The friendship is asked about again at that
// point, because it may have ended during the read and the row would then stand for nobody on the
// list.
Engine::Task<void> RoomFriendPanel::OnFriendAdded(std::string userId) {
    Engine::Debug::Log("Attempting to add friend: " + userId);
    if (Friends.count(userId)) {
        Engine::Debug::Log("Friend " + userId + " is already in the list.");
        co_return;
    }
    if (!_friendSystem || !_content) co_return;
    Engine::Ref<RoomFriendPanel> self = this;
    Engine::Task<std::optional<Server::User>> fetching = _friendSystem->GetUserById(userId);
    const std::optional<Server::User> user = co_await fetching;
    if (!self) co_return;
    if (!user) {
        Engine::Debug::LogWarning("User with ID " + userId + " not found.");
        co_return;
    }
    // Another add for the same id may have finished while the record was on its way.
    if (self->Friends.count(userId) || !self->_friendSystem->IsFriend(userId)) co_return;
    Engine::Debug::Log("Adding new friend: " + user->PlayerName.value_or(std::string()));
    UserItemPrefab& item = UserItemPrefab::Create(*self->_content);
    item.UpdateName(user->PlayerName.value_or(std::string()), user->UserId.value_or(userId));
    RoomFriendPanel* panel = self.Get();
    // A row is given its delete handler when it becomes a friend: here for a new one, in
    // OnAcceptFriend for a former request.
    item.Deleted.AddListener([panel](std::string id) { panel->OnDeletedFriend(id); });
    self->Friends[userId] = &item;
}

// Changes the row at once, without waiting for the database. It stays in the map under the same
// id, so when the updated friend list arrives UpdateFriendList finds it there and makes no second
// row.
void RoomFriendPanel::OnAcceptFriend(const std::string& requesterId) {
    if (_friendSystem) _friendSystem->AcceptFriend(requesterId).Forget();
    if (UserItemPrefab* item = ItemOf(requesterId)) {
        RoomFriendPanel* panel = this;
        item->Deleted.AddListener([panel](std::string id) { panel->OnDeletedFriend(id); });
        item->HideRequestButtons();
        item->ShowDeleteButton();
    }
}

// Takes the row away without waiting for the answer. It uses Drop and not OnFriendDeleted, as
// there is no friendship to end.
void RoomFriendPanel::OnRejectFriend(const std::string& requesterId) {
    if (_friendSystem) _friendSystem->RejectFriend(requesterId).Forget();
    Drop(requesterId);
}

// Only asks; the deletion happens in the confirm callback, and without a popup system nothing is
// deleted. The callback owns a copy of the id, since the caller's string is gone by the time the
// player answers, and a guarded reference in case the panel is destroyed first. Either answer
// closes the dialog.
void RoomFriendPanel::OnDeletedFriend(const std::string& userId) {
    PopupSystem* popups = PopupSystem::Instance();
    if (!popups) return;
    Engine::Ref<RoomFriendPanel> self = this;
    popups->Show(
        "DeleteFriend", "Confirm", "Cancel", {}, {},
        [self, userId](BasePopupDialog* dialog) {
            if (self) self->OnFriendDeleted(userId);
            if (dialog) Engine::Object::Destroy(&dialog->GetSceneObject());
        },
        [](BasePopupDialog* dialog) {
            if (dialog) Engine::Object::Destroy(&dialog->GetSceneObject());
        });
}

// Reached from the confirmed dialog, from the friend system's event and from UpdateFriendList;
// whichever comes first does the work and the others find no row. The id is still read after the
// erase, so callers must not pass a reference to the map's own key.
void RoomFriendPanel::OnFriendDeleted(const std::string& userId) {
    UserItemPrefab* item = ItemOf(userId);
    if (!item) return;
    Friends.erase(userId); // first, so the nested call from FriendDeleted finds nothing to do
    // A friend who removed this player is off the list already: only the row goes.
    if (_friendSystem && _friendSystem->IsFriend(userId)) _friendSystem->RemoveFriend(userId);
    Engine::Object::Destroy(&item->GetSceneObject());
}

// Removes the row alone; the friend system is not told.
void RoomFriendPanel::Drop(const std::string& userId) {
    UserItemPrefab* item = ItemOf(userId);
    if (!item) return;
    Friends.erase(userId);
    Engine::Object::Destroy(&item->GetSceneObject());
}

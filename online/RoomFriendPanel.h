#pragma once
// The friend panel: one item per friend and per open request addressed to the player, the field
// that sends a request by short id, and the delete confirmation. A child of the FriendSystem.
//
// One item per user id: request items are made once per id, friend items only for ids without
// one (checked again after the user record has arrived), and the friend-list synchronisation
// looks only at friend items, so open requests stay listed.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
class Transform;
} // namespace Engine
class FriendSystem;

class UserStatus : public Engine::Component {
public:
    Engine::SceneObject* _onlineImage = nullptr;
    Engine::SceneObject* _offlineImage = nullptr;
    Engine::SceneObject* _inGameImage = nullptr;
    Engine::Text* _userStatus = nullptr;

    void SetOnlineStatus();
    void SetOfflineStatus();
    void SetGameStatus();
    // "online", "offline", "in game", or empty before the first answer.
    std::string Shown() const;
};

class UserItemPrefab : public Engine::Component {
public:
    // An item with its widgets under `parent`.
    static UserItemPrefab& Create(Engine::Transform& parent);

    UserStatus* _userStatus = nullptr;
    Engine::Text* _usernameLabel = nullptr;
    Engine::Image* _selectedImage = nullptr; // shown while this item is the selected one
    Engine::Button* _deleteButton = nullptr;
    Engine::Button* _acceptButton = nullptr;
    Engine::Button* _rejectButton = nullptr;
    Engine::Button* _button = nullptr;
    std::string _userName; // the user id the item stands for

    Engine::UiEvent<> Clicked;
    Engine::UiEvent<std::string> Deleted, Accepted, Rejected;

    UserStatus& Status() { return *_userStatus; }
    std::string DisplayName() const;
    bool IsRequest() const { return isRequest_; }
    bool DeleteShown() const;
    bool Selected() const;
    bool RequestButtonsShown() const;

    void UpdateName(const std::string& username, const std::string& userId);
    void SetupRequestMode();
    void HideRequestButtons();
    void ShowDeleteButton();
    void OnButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool isRequest_ = false;
    Engine::ListenerId highlightId_ = 0;
};

class RoomFriendPanel : public Engine::Component {
public:
    // Handles: the field and the friend system may go before this panel is switched off.
    Engine::Ref<FriendSystem> _friendSystem;
    Engine::Ref<Engine::InputField> _addFriendField;
    Engine::Transform* _content = nullptr;
    std::map<std::string, UserItemPrefab*> Friends;

    UserItemPrefab* ItemOf(const std::string& userId) const;

    void OnAddFriend(const std::string& shortUserId);
    void UpdateFriendList(const std::vector<std::string>& friendList);
    void OnAcceptFriend(const std::string& requesterId);
    void OnRejectFriend(const std::string& requesterId);
    void OnDeletedFriend(const std::string& userId);
    void OnFriendDeleted(const std::string& userId);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<void> LoadIncomingRequests();
    Engine::Task<void> OnFriendAdded(std::string userId);
    void Drop(const std::string& userId);

    Engine::ListenerId submitId_ = 0, deletedId_ = 0;
};

/*
 * Fills one room tile and reacts to its tap. The owner stores a room with SetRoom or SetRoomInfo
 * and adds either a country's flag and region or a host's name and avatar. A tap hands room,
 * region and id to the ButtonClicked listeners, moves the highlight to this tile and starts the
 * spinner, which gives way to the ping label when the wait ends. Widgets are reached through Refs
 * that are checked first, so a tile lacking some of them still works.
 */
#include "online/MainRoomItemView.h"

#include <cmath>

#include "core/AnalyticsService.h"
#include "core/OnlineServices.h"
#include "core/catalog/ServerRoomData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/OnlineWaits.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/AvatarAddress.h"
#include "ui/BackgroundImageActivator.h"
#include "ui/ImageDownload.h"
#include "ui/TextureImage.h"

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

template <typename C>
void Show(const Engine::Ref<C>& ref, bool shown) {
    if (C* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}

// A separate overload because a scene object is switched directly, whereas the template above goes
// through a component's GetSceneObject.
void Show(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
    if (Engine::SceneObject* go = ref.Get()) go->SetActive(shown);
}

std::string Count(int current, int max) { return std::to_string(current) + "/" + std::to_string(max); }

} // namespace

void MainRoomItemView::OnEnable() {
    click_.BindClick(_button.Get(), [this] { OnClick(); });
    // Each enabled tile listens to this one shared event, which is how the tile selected before
    // learns that another was tapped.
    highlight_.Bind(nullptr, BackgroundImageActivator::OnActivateBackground(),
                    [this](Engine::Image* image) { OnBackground(image); });
}

void MainRoomItemView::OnDisable() {
    click_.Unbind();
    highlight_.Unbind();
}

// Only the tile that owns the announced image shows its highlight; the others hide theirs. A null
// image clears the highlight on each listening tile.
void MainRoomItemView::OnBackground(Engine::Image* image) { Show(_selectedImage, image != nullptr && image == _selectedImage.Get()); }

void MainRoomItemView::SetRoomInfo(const Platform::RoomInfo& info) {
    _roomInfo = info;
    SetText(_countOfPlayer, Count(info.PlayerCount, info.MaxPlayers));
}

// Unlike SetRoomInfo this leaves the label alone, so UpdateView has to follow. It returns the tile
// to allow SetRoom(...)->UpdateView().
MainRoomItemView* MainRoomItemView::SetRoom(const Platform::RoomInfo& info, bool isExist) {
    _roomInfo = info;
    IsRoomOnNetExist = isExist;
    return this;
}

void MainRoomItemView::UpdateView() { SetText(_countOfPlayer, Count(_roomInfo.PlayerCount, _roomInfo.MaxPlayers)); }

// Changes the label only. _roomInfo keeps its stored counts, and those are what UpdateView and
// ButtonClicked use.
void MainRoomItemView::UpdatePlayerCount(int current, int max) { SetText(_countOfPlayer, Count(current, max)); }

void MainRoomItemView::UpdateInfo(const ServerRoomInfo& info) {
    Show(_avatarObj, false);
    Show(_countryFlag, true);
    if (Engine::Image* flag = _countryFlag.Get()) flag->SetSprite(Engine::Sprite::Create(info.CountryFlag));
    _region = info.CountryRegion;
    // BuildTiles in the main lobby replaces this id with the tile's position after the call.
    _roomId = info.CountryId;
    SetText(_serverNameLabel, info.CountryName);
}

void MainRoomItemView::UpdatePrivateInfo(const std::string& serverName, const std::string& avatarUrl) {
    Show(_countryFlag, false);
    Show(_avatarObj, true);
    SetText(_serverNameLabel, serverName);
    LoadAvatarAsync(avatarUrl).Forget();
}

// The address is taken by value, since the download can outlast the caller's string.
Engine::Task<void> MainRoomItemView::LoadAvatarAsync(std::string url) {
    if (url.empty()) co_return;
    if (!AvatarAddress::IsTrusted(url)) {
        Engine::Debug::LogWarning("[RoomAvatar] Not fetching an avatar from outside the avatar storage: " + url);
        co_return;
    }
    Engine::Ref<MainRoomItemView> self = this;
    Engine::Task<ImageDownload::Result> fetch = ImageDownload::FetchAsync(url);
    ImageDownload::Result result = co_await fetch;
    if (!result.Texture) {
        Engine::Debug::LogError("[RoomAvatar] Failed to load avatar from: " + url + ", error: " + result.Error);
        co_return;
    }
    // The tile may have been destroyed during the download; the picture is then dropped.
    if (!self) co_return;
    if (TextureImage* image = self->_avatarRawImage.Get()) image->Texture = result.Texture;
}

void MainRoomItemView::UpdatePing(const std::string& ping) { SetText(_serverPing, ping); }

void MainRoomItemView::HideSelectButton() { Show(_selectedImage, false); }

void MainRoomItemView::OnClick() {
    // The listeners run first, so the main lobby's handler has been called before LoadingPing
    // starts to watch the connection.
    ButtonClicked.Invoke(_roomInfo, _region, _roomId);
    AnalyticsService::LogDesign("ui:server:select_" + _region + "_region");
    BackgroundImageActivator::ActivateBackground(_selectedImage.Get());
    LoadingPing().Forget();
}

Engine::Task<void> MainRoomItemView::LoadingPing() {
    Engine::Ref<MainRoomItemView> self = this;
    Show(_serverPing, false);
    Show(_loaderImage, true);
    // One turn a second by the clock, whatever the frame rate, until connected; gives up with the
    // other waits.
    const double started = Engine::Time::unscaledTime();
    Engine::Task<bool> spin = OnlineWaits::Until([self, started] {
        // A destroyed tile ends the wait at once instead of spinning until the time limit.
        if (!self) return true;
        if (Engine::Image* loader = self->_loaderImage.Get()) {
            // The remainder is the part of the current turn: 2.25 seconds after the start it is
            // 0.25, which sets the angle to -90 degrees.
            const double turn = std::fmod(Engine::Time::unscaledTime() - started, 1.0);
            loader->GetSceneObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(-360.0 * turn)});
        }
        return OnlineServices::Multiplayer().IsConnectedAndReady();
    });
    co_await spin;
    if (!self) co_return;
    // The result of the wait is not looked at: after a timeout too, the spinner goes and the ping
    // label returns.
    Show(self->_loaderImage, false);
    Show(self->_serverPing, true);
}

/*
 * Ties one microphone flag to the recorder of the multiplayer client and to two images. OnCreate
 * looks the recorder up once and later code reuses that pointer, while a click flips the flag,
 * passes it to the recorder, repaints the images and logs the event.
 */
#include "online/VoiceSystem.h"

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/VoiceRecorder.h"

// The recorder pointer and the listener id are left at their defaults: a copy finds its own
// recorder in OnCreate and adds its own click listener in OnEnable.
VoiceSystem::VoiceSystem(const VoiceSystem& other)
    : Engine::Component(other), _microphoneButton(other._microphoneButton), _microphoneImage(other._microphoneImage),
      _fillStrokeImage(other._fillStrokeImage), _activeColor(other._activeColor), _disableColor(other._disableColor),
      _isMicEnabled(other._isMicEnabled), client(other.client) {}

void VoiceSystem::OnCreate() {
    GameSession* session = GameSession::Instance();
    // Stays null without a session or outside online mode, and the object is then switched off.
    _recorder = session && session->IsOnlineMode ? &(client ? *client : OnlineServices::Multiplayer()).Recorder() : nullptr;
    if (!_recorder) {
        GetSceneObject().SetActive(false);
        return;
    }
    // Off until the player's car connects its voice in a room (unless the player muted).
    _recorder->SetTransmitEnabled(!_isMicEnabled);
    _recorder->SetPlayerMuted(!_isMicEnabled);
    UpdateVisual();
}

void VoiceSystem::OnEnable() {
    if (Engine::Button* button = _microphoneButton.Get())
        _clickListener = button->OnClick().AddListener([this] { OnMicrophoneButtonClick(); });
}

void VoiceSystem::OnDisable() {
    // Pairs with OnEnable, so switching the object on again does not leave two listeners that
    // would flip the flag twice per click.
    if (Engine::Button* button = _microphoneButton.Get()) button->OnClick().RemoveListener(_clickListener);
    _clickListener = 0;
}

void VoiceSystem::UpdateVisual() {
    const Engine::Color color = _isMicEnabled ? _activeColor : _disableColor;
    if (Engine::Image* image = _microphoneImage.Get()) image->SetColor(color);
    if (Engine::Image* image = _fillStrokeImage.Get()) image->SetColor(color);
}

void VoiceSystem::OnMicrophoneButtonClick() {
    _isMicEnabled = !_isMicEnabled;
    if (_recorder) {
        _recorder->SetPlayerMuted(!_isMicEnabled);
        _recorder->SetTransmitEnabled(_isMicEnabled);
    }
    UpdateVisual();
    AnalyticsService::LogDesign(kClickEvent);
}

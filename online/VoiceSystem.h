#pragma once
// The microphone button of the online screens: the player's flag, shown by the button's colours,
// switches the voice transmission of the room's recorder. The flag is also the recorder's mute,
// so a networked car connecting its voice leaves a muted player's microphone closed. Hidden
// outside online mode or without a recorder.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine
namespace Platform {
class MultiplayerClient;
class VoiceRecorder;
} // namespace Platform

class VoiceSystem : public Engine::Component {
public:
    static constexpr const char* kClickEvent = "game:ui:microphone_button_click";

    VoiceSystem() = default;
    VoiceSystem(const VoiceSystem& other);

    Engine::Ref<Engine::Button> _microphoneButton;
    Engine::Ref<Engine::Image> _microphoneImage, _fillStrokeImage;
    Engine::Color _activeColor = Engine::Color::white;
    Engine::Color _disableColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    bool _isMicEnabled = true;
    // Whose recorder; the device's client when null.
    Platform::MultiplayerClient* client = nullptr; // not owned

    void UpdateVisual();
    void OnMicrophoneButtonClick();
    Platform::VoiceRecorder* Recorder() const { return _recorder; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::VoiceRecorder* _recorder = nullptr; // not owned
    Engine::ListenerId _clickListener = 0;
};

/*
 * Each setter notes the transmitting state before its change and Changed compares it with the
 * state after, so the client hears of flips only.
 */
#include "platform/multiplayer/VoiceRecorder.h"

#include "platform/multiplayer/MultiplayerClient.h"

namespace Platform {

void VoiceRecorder::SetTransmitEnabled(bool enabled) {
    const bool was = IsCurrentlyTransmitting();
    transmitEnabled_ = enabled;
    Changed(was);
}

void VoiceRecorder::SetRecordingEnabled(bool enabled) {
    const bool was = IsCurrentlyTransmitting();
    recordingEnabled_ = enabled;
    Changed(was);
}

void VoiceRecorder::SetVoiceDetected(bool detected) {
    const bool was = IsCurrentlyTransmitting();
    voiceDetected_ = detected;
    Changed(was);
}

void VoiceRecorder::Changed(bool wasTransmitting) {
    // Enabling transmission while no voice is heard reports nothing.
    if (wasTransmitting != IsCurrentlyTransmitting()) client_.SpeakingChanged();
}

} // namespace Platform

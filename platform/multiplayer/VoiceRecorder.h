#pragma once
// The local player's voice recorder. Nothing is recorded here: tests script whether the
// microphone hears a voice, and the room learns who is speaking.
namespace Platform {

class MultiplayerClient;

class VoiceRecorder {
public:
    // `client` owns the recorder.
    explicit VoiceRecorder(MultiplayerClient& client) : client_(client) {}
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    bool TransmitEnabled() const { return transmitEnabled_; }
    void SetTransmitEnabled(bool enabled);
    bool RecordingEnabled() const { return recordingEnabled_; }
    void SetRecordingEnabled(bool enabled);
    // Scripted microphone input: whether a voice is heard right now.
    void SetVoiceDetected(bool detected);
    bool VoiceDetected() const { return voiceDetected_; }

    // The player's own choice on the microphone button: a muted player's voice is not switched on
    // for them (by a race car joining the room, say); SetTransmitEnabled still does what it says.
    bool PlayerMuted() const { return playerMuted_; }
    void SetPlayerMuted(bool muted) { playerMuted_ = muted; }

    // Transmitting, recording and hearing a voice.
    bool IsCurrentlyTransmitting() const { return transmitEnabled_ && recordingEnabled_ && voiceDetected_; }

private:
    void Changed(bool wasTransmitting);

    MultiplayerClient& client_;
    bool transmitEnabled_ = false;
    bool recordingEnabled_ = true;
    bool voiceDetected_ = false;
    bool playerMuted_ = false;
};

} // namespace Platform

/*
 * Describes a sound by name, length, rate and channel count, which Create puts in range before
 * handing out a pointer to const.
 */
#pragma once
// A sound: only its facts are kept (no samples are decoded here). Shared and immutable once made.
#include <memory>
#include <string>

namespace Engine {

class AudioClip {
public:
    static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                                   int channels = 2) {
        auto c = std::make_shared<AudioClip>();
        c->name_ = std::move(name);
        // NaN fails the comparison and becomes 0 like a negative length.
        c->length_ = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
        c->frequency_ = frequency > 0 ? frequency : 44100;
        c->channels_ = channels > 0 ? channels : 1;
        return c;
    }

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    // Counts per channel and truncates: 1.5 s at 44100 gives 66150, for mono and stereo alike.
    int Samples() const { return static_cast<int>(length_ * static_cast<float>(frequency_)); }

private:
    std::string name_;
    float length_ = 0.0f;
    int frequency_ = 44100;
    int channels_ = 2;
};

} // namespace Engine

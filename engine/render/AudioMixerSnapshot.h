#pragma once
// A stored set of values for a mixer's exposed parameters; the mixer blends towards it.
#include <map>
#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer) : name_(std::move(name)), mixer_(std::move(mixer)) {}

    const std::string& Name() const { return name_; }
    // Parameters the snapshot leaves out keep their default value in it.
    void SetValue(const std::string& parameter, float value) { values_[parameter] = value; }
    const std::map<std::string, float>& Values() const { return values_; }
    // Blends the mixer to this snapshot over `seconds` (at once for 0).
    void TransitionTo(float seconds) const;
    std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }

private:
    std::string name_;
    std::map<std::string, float> values_;
    std::weak_ptr<AudioMixer> mixer_;
};

} // namespace Engine

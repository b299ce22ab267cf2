#pragma once
// One bus of a mixer ("Master/Music"); sources send their sound to a group.
#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string path, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), path_(std::move(path)), mixer_(std::move(mixer)) {}

    const std::string& Name() const { return name_; }
    // The names from the master group down, joined by '/'.
    const std::string& Path() const { return path_; }
    // Null once the mixer is gone.
    std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }

private:
    std::string name_;
    std::string path_;
    std::weak_ptr<AudioMixer> mixer_;
};

} // namespace Engine

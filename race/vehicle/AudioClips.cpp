#include "race/vehicle/AudioClips.h"

#include <map>

#include "engine/render/AudioClip.h"

namespace Client::AudioClips {

std::shared_ptr<const Engine::AudioClip> Named(const std::string& name) {
    if (name.empty()) return nullptr;
    // Main thread only, like the sounds that ask for them.
    static std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips;
    auto& clip = clips[name];
    if (!clip) clip = Engine::AudioClip::Create(name, 1.0f);
    return clip;
}

} // namespace Client::AudioClips

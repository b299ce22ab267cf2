#pragma once
// The sound clips of the race car model, named by the car's and the surfaces' data: one shared clip
// per name, made when first asked for.
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Client::AudioClips {

// Null for an empty name.
std::shared_ptr<const Engine::AudioClip> Named(const std::string& name);

} // namespace Client::AudioClips

#pragma once
// A scene component that reads the character file's text for whoever asks (the game asks the
// character file service instead).
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace Server {

class CharacterDataLoader : public Engine::Component {
public:
    void OnCreate() override;
    // The file's text (logged), or nothing when there is no file.
    std::optional<std::string> LoadCharacterJson() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace Server

#pragma once
// A fresh temporary folder for one test: the persistent data folder and the streamed-assets
// folder point into it and the preference store is opened over it, so tests never touch each
// other's files or the developer's. On destruction the folder is removed and the paths and the
// store return to their defaults.
#include <string>
#include <string_view>

namespace Engine::Testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return root_; }
    // <Path()>/persistent and <Path()>/streaming, both created.
    const std::string& PersistentDataPath() const { return persistent_; }
    const std::string& StreamingAssetsPath() const { return streaming_; }
    // A path inside the folder (not created).
    std::string File(std::string_view relative) const;

private:
    std::string root_;
    std::string persistent_;
    std::string streaming_;
};

} // namespace Engine::Testing

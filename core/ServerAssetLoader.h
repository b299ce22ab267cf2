#pragma once
// Catalogue updates and download sizes for the menu header: checks for newer catalogues again
// before the world content is downloaded, and measures the bytes still to download for a key.
// Owned by the menu header. Does not own the content system (the current one unless given); it must
// outlive the loader. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ContentHandle.h"
#include "engine/tasks/Task.h"

namespace Engine {
class ContentSystem;
}

class ServerAssetLoader {
public:
    explicit ServerAssetLoader(Engine::ContentSystem* content = nullptr);

    // True only when updates were found and applied.
    Engine::Task<bool> CheckForUpdatesAsync();
    Engine::Task<bool> UpdateCatalogsAsync(std::vector<std::string> catalogsToUpdate);
    // Bytes still to download; 0 or less when everything is cached (a failed query reads as 0).
    Engine::Task<std::int64_t> CheckDownloadSizeAsync(std::string address);
    void ReleaseHandles();

    std::int64_t TotalDownloadSize() const { return _totalDownloadSize; }

private:
    Engine::ContentSystem* _content; // does not own
    Engine::ContentHandle<std::vector<std::string>> _checkForUpdatesHandle;
    Engine::ContentHandle<std::int64_t> _downloadSizeHandle;
    Engine::ContentHandle<void> _downloadDependenciesHandle;
    std::int64_t _totalDownloadSize = 0;
};

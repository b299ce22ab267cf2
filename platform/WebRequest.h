#pragma once
// Plain GET requests for files and textures. The embedded default (FileWebRequest) serves
// "file://" addresses; an HTTP client (libcurl) can implement the same interface.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/format/Png.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Platform {

struct WebResponse {
    bool Success = false;
    long StatusCode = 0; // 200, 404; 0 when nothing answered
    std::vector<std::uint8_t> Bytes;
    std::string ContentType;
    std::string Error; // empty on success
};

struct TextureResponse {
    bool Success = false;
    Engine::PngImage Image;
    std::string Error;
};

// 0..1 of the download, on the main thread.
using DownloadProgressHandler = std::function<void(float progress)>;

class WebRequest {
public:
    virtual ~WebRequest() = default;
    // Completes (never faults) with the outcome; a cancelled token cancels the task.
    virtual Engine::Task<WebResponse> GetAsync(std::string url, DownloadProgressHandler progress = {},
                                               Engine::CancellationToken token = {}) = 0;
    // GET, then decode as PNG or JPEG; other formats answer with Success false and the reason.
    Engine::Task<TextureResponse> GetTextureAsync(std::string url, DownloadProgressHandler progress = {},
                                                  Engine::CancellationToken token = {});
};

} // namespace Platform

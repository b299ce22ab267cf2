/*
 * Builds a texture request out of GetAsync and an image decoder, reporting a failure of either in
 * Error with Success left false.
 */
#include "platform/WebRequest.h"

#include "engine/format/Jpeg.h"

namespace Platform {

Engine::Task<TextureResponse> WebRequest::GetTextureAsync(std::string url, DownloadProgressHandler progress,
                                                          Engine::CancellationToken token) {
    WebResponse response = co_await GetAsync(std::move(url), std::move(progress), token);
    TextureResponse texture;
    // A failed download hands on its own error, and its bytes never reach the decoder.
    if (!response.Success) {
        texture.Error = response.Error;
        co_return texture;
    }
    std::string error;
    auto image = Engine::DecodeImage(response.Bytes, &error);
    if (!image) {
        texture.Error = "Failed to decode the image: " + error;
        co_return texture;
    }
    texture.Success = true;
    texture.Image = std::move(*image);
    co_return texture;
}

} // namespace Platform

#pragma once
// The image download of the online screens: a web request for a picture (PNG or JPEG) at an address,
// made into a texture. No cache, no retry; each call makes its own request. Pictures above
// AvatarAddress's caps in bytes or pixels are refused.
#include <memory>
#include <span>
#include <string>

#include "engine/format/Png.h"
#include "engine/render/PixelTexture.h"
#include "engine/tasks/Task.h"

namespace ImageDownload {

struct Result {
    std::shared_ptr<Engine::PixelTexture> Texture; // null on failure
    std::string Error;
};

Engine::Task<Result> FetchAsync(std::string url);
// A texture of the picture's size and pixels (the picture's rows run top to bottom).
std::shared_ptr<Engine::PixelTexture> ToTexture(const Engine::PngImage& image, std::string name = {});
// The texture's pixels as RGBA rows from top to bottom.
std::vector<std::uint8_t> TopDownRgba(const Engine::PixelTexture& texture);

} // namespace ImageDownload

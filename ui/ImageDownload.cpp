/*
 * Brings a picture from a web address into a texture. FetchAsync awaits the request, stops at the
 * first failure with a message in Result.Error, and passes a decoded picture to ToTexture.
 * ToTexture and TopDownRgba are each other's inverse: a texture keeps its rows from bottom to top
 * while a picture runs from top to bottom, so both copy whole rows in reverse order.
 */
#include "ui/ImageDownload.h"

#include <cstring>

#include "core/OnlineServices.h"
#include "engine/format/Jpeg.h"
#include "platform/WebRequest.h"
#include "ui/AvatarAddress.h"

namespace ImageDownload {

std::shared_ptr<Engine::PixelTexture> ToTexture(const Engine::PngImage& image, std::string name) {
    auto texture = Engine::PixelTexture::Create(image.Width, image.Height, std::move(name));
    const std::size_t row = static_cast<std::size_t>(image.Width) * 4;
    // For a height of 3, buffer row 0 takes picture row 2, row 1 takes row 1 and row 2 takes row
    // 0. Rgba must hold Height rows of Width * 4 bytes.
    std::vector<std::uint8_t> bottomUp(image.Rgba.size());
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(&bottomUp[static_cast<std::size_t>(y) * row],
                    &image.Rgba[static_cast<std::size_t>(image.Height - 1 - y) * row], row);
    texture->LoadRawTextureData(bottomUp);
    return texture;
}

std::vector<std::uint8_t> TopDownRgba(const Engine::PixelTexture& texture) {
    const std::vector<std::uint8_t> bottomUp = texture.GetRawTextureData();
    const int width = texture.Width(), height = texture.Height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height && (static_cast<std::size_t>(y) + 1) * row <= bottomUp.size(); ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    return topDown;
}

Engine::Task<Result> FetchAsync(std::string url) {
    Platform::WebRequest& web = OnlineServices::Web();
    Engine::Task<Platform::WebResponse> request = web.GetAsync(std::move(url));
    Platform::WebResponse response = co_await request;
    Result result;
    if (!response.Success) {
        // The fallback text keeps Error from being empty on a failed request.
        result.Error = response.Error.empty() ? "Request failed" : response.Error;
        co_return result;
    }
    // Checked before decoding, so no decoding work is spent on a body over the cap.
    if (response.Bytes.size() > AvatarAddress::MaxBytes) {
        result.Error = "The image is larger than " + std::to_string(AvatarAddress::MaxBytes) + " bytes";
        co_return result;
    }
    std::string error;
    auto image = Engine::DecodeImage(response.Bytes, &error, AvatarAddress::MaxPixels);
    if (!image) {
        result.Error = "Failed to decode the image: " + error;
        co_return result;
    }
    result.Texture = ToTexture(*image);
    co_return result;
}

} // namespace ImageDownload

#pragma once
// PNG images through libpng: RGBA, 8 bits per channel, rows top to bottom.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct PngImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba; // Width * Height * 4 bytes
};

class Png {
public:
    // Largest side accepted when reading, so a damaged header cannot ask for gigabytes.
    static constexpr int MaxDimension = 16384;

    // Empty on bad arguments (non-positive size, size above MaxDimension, too few bytes); the
    // reason goes to `error` when given.
    static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba, std::string* error = nullptr);
    // Any colour type and bit depth comes back as RGBA8. Damaged or truncated data gives
    // nothing (and the reason in `error`), never a crash.
    static std::optional<PngImage> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
};

} // namespace Engine

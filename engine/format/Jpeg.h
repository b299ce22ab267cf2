#pragma once
// JPEG images through libjpeg: encoded from and decoded to RGBA, 8 bits per channel, rows top to
// bottom (the layout of PngImage, so either format fills the same picture).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/format/Png.h"

namespace Engine {

class Jpeg {
public:
    // Largest side accepted when reading, so a damaged header cannot ask for gigabytes.
    static constexpr int MaxDimension = 16384;

    // `quality` 1..100 (clamped). Empty on bad arguments, the reason in `error` when given. Alpha is dropped.
    static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba, int quality,
                                       std::string* error = nullptr);
    // Grey and colour pictures come back as RGBA8 with opaque alpha. Damaged or truncated data, or
    // a side above `maxDimension`, gives nothing (and the reason), never a crash.
    static std::optional<PngImage> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                          int maxDimension = MaxDimension);
    // Whether the bytes start like a JPEG file.
    static bool LooksLikeJpeg(std::span<const uint8_t> bytes);
};

// PNG or JPEG by the file's signature.
std::optional<PngImage> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                    int maxDimension = Jpeg::MaxDimension);

} // namespace Engine

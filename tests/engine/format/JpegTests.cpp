// JPEG through libjpeg: what goes in comes back at its size and near its colours; damaged,
// truncated and oversized data give nothing and a reason, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/format/Jpeg.h"

namespace {

// Paints red rising left to right and green rising top to bottom: with w = 64, x = 0 gives 0 and x
// = 63 gives 255. The divisors are w - 1 and h - 1, so both sizes must be at least 2. Smooth ramps
// suit a lossy codec, which keeps the colour error small enough to bound.
std::vector<uint8_t> Gradient(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = 90;
            p[3] = 17; // dropped: JPEG has no alpha
        }
    return rgba;
}

TEST(Jpeg, RoundTripKeepsSizeAndColoursAndMakesItOpaque) {
    const auto rgba = Gradient(64, 32);
    const auto jpeg = Engine::Jpeg::Encode(64, 32, rgba, 80);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_TRUE(Engine::Jpeg::LooksLikeJpeg(jpeg));
    auto image = Engine::Jpeg::Decode(jpeg);
    // Stops the test here on failure, because the lines below dereference the image.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 64);
    EXPECT_EQ(image->Height, 32);
    int worst = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // The bytes promote to int before the subtraction, so a negative difference is kept for
        // abs instead of wrapping.
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(rgba[i + c] - image->Rgba[i + c]));
        // The source alpha was 17, so 255 proves the decoder fills alpha in itself.
        EXPECT_EQ(image->Rgba[i + 3], 255);
    }
    EXPECT_LT(worst, 24);
    // A lower quality gives a smaller file.
    EXPECT_LT(Engine::Jpeg::Encode(64, 32, rgba, 10).size(), jpeg.size());
}

TEST(Jpeg, BadInputGivesNothingAndAReason) {
    // A valid 16x16 file feeds two cases: cut to 40 bytes, and whole but decoded with a limit of
    // 8.
    const auto jpeg = Engine::Jpeg::Encode(16, 16, Gradient(16, 16), 80);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int maxDimension;
    } cases[] = {
        {"empty", {}, Engine::Jpeg::MaxDimension},
        {"not a jpeg", {1, 2, 3, 4}, Engine::Jpeg::MaxDimension},
        {"truncated", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40), Engine::Jpeg::MaxDimension},
        {"larger than allowed", jpeg, 8},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::Jpeg::Decode(c.bytes, &error, c.maxDimension)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_TRUE(Engine::Jpeg::Encode(0, 4, {}, 80, &error).empty());
    EXPECT_FALSE(error.empty());
    // 4x4 RGBA needs 64 bytes and gets 10. No error string is passed here, so the reason is
    // optional.
    EXPECT_TRUE(Engine::Jpeg::Encode(4, 4, std::vector<uint8_t>(10), 80).empty());
}

TEST(DecodeImage, ReadsPngAndJpegBySignature) {
    const auto rgba = Gradient(8, 8);
    auto png = Engine::DecodeImage(Engine::Png::Encode(8, 8, rgba));
    auto jpeg = Engine::DecodeImage(Engine::Jpeg::Encode(8, 8, rgba, 90));
    ASSERT_TRUE(png && jpeg);
    EXPECT_EQ(png->Width, 8);
    EXPECT_EQ(jpeg->Width, 8);
    // The last argument is the size limit: 8 pixels against 4 is refused for PNG too.
    EXPECT_FALSE(Engine::DecodeImage(Engine::Png::Encode(8, 8, rgba), nullptr, 4));
}

} // namespace

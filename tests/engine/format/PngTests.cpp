/*
 * Encodes small images to PNG in memory and decodes them, expecting identical RGBA bytes since the
 * format is lossless. A grey image made directly with libpng checks conversion from another colour
 * type. The failure tests start from a valid file and cut it short or change single header bytes,
 * so that each stage of decoding has to report an error.
 */
#include "engine/format/Png.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

using Engine::Png;

// Multiplying by 37 and keeping the low byte gives a pattern that repeats only after 256 bytes, so
// swapped channels, rows or pixels would show. Alpha varies too.
std::vector<uint8_t> Pixels(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 11);
    return rgba;
}

// A grey image with a bit depth of 4, to check conversion to RGBA8.
std::vector<uint8_t> GreyPng() {
    std::vector<uint8_t> out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const uint8_t pixels[2] = {0, 255};
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the next call does the writing.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
    out.resize(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr));
    // The second call stores the number of bytes really written, so the buffer is cut to that.
    out.resize(size);
    return out;
}

TEST(PngTest, EncodeThenDecodeGivesTheSamePixels) {
    const auto rgba = Pixels(3, 2);
    const auto bytes = Png::Encode(3, 2, rgba);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    const auto image = Png::Decode(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width, 3);
    EXPECT_EQ(image->Height, 2);
    EXPECT_EQ(image->Rgba, rgba);
}

TEST(PngTest, OtherColourTypesComeBackAsRgba) {
    const auto image = Png::Decode(GreyPng());
    ASSERT_TRUE(image.has_value());
    // Black and white come back with the grey value copied to all three colours and alpha filled
    // with 255.
    EXPECT_EQ(image->Rgba, (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));
}

TEST(PngTest, BadInputGivesAnErrorNotACrash) {
    std::string error;
    EXPECT_TRUE(Png::Encode(0, 2, {}, &error).empty());
    EXPECT_FALSE(error.empty());
    // A 2x2 image needs 16 bytes and this supplies 4.
    EXPECT_TRUE(Png::Encode(2, 2, Pixels(1, 1), &error).empty());
    EXPECT_NE(error.find("needed"), std::string::npos);

    const auto good = Png::Encode(4, 4, Pixels(4, 4));
    const std::vector<uint8_t> garbage = {1, 2, 3};
    EXPECT_FALSE(Png::Decode(garbage, &error).has_value());
    EXPECT_EQ(error, "PNG decode: not a PNG file");
    // Stops after the signature, inside the header chunk, after the header, and within the closing
    // chunk.
    for (size_t keep : {8u, 20u, 40u, static_cast<unsigned>(good.size() - 5)}) {
        std::vector<uint8_t> truncated(good.begin(), good.begin() + keep);
        error.clear();
        EXPECT_FALSE(Png::Decode(truncated, &error).has_value()) << keep;
        EXPECT_FALSE(error.empty()) << keep;
    }
    // Damage inside the header chunk: its checksum no longer matches.
    auto damaged = good;
    // Bytes 16 to 19 hold the width, so this changes the width without updating the checksum.
    damaged[18] ^= 0xFF;
    EXPECT_FALSE(Png::Decode(damaged, &error).has_value());
    // A header that claims a huge image is refused before anything is allocated.
    auto huge = good;
    // The width is big-endian, so changing its first byte turns 4 into 0x7F000004.
    huge[16] = 0x7F;
    EXPECT_FALSE(Png::Decode(huge, &error).has_value());
}

} // namespace

// `vantor paint` over a temporary data folder goes on to bake the painted car and write its skins;
// after a vinyl run the kept layer is stamped first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "engine/format/Png.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class PaintBakeRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions(bool vinyl, const std::string& data = {}) const {
        Vantor::Options options;
        options.dataFolder = data.empty() ? folder.PersistentDataPath() : data;
        options.frames = 10;
        options.timeLimit = 120.0;
        options.clock = "2024-05-01T10:00:00Z";
        (vinyl ? options.vinyl : options.paint) = true;
        return options;
    }

    std::optional<Engine::PngImage> Skin(const std::string& type, const std::string& data = {}) const {
        const auto bytes = Engine::Files::ReadAllBytes(Engine::Files::Combine(
            data.empty() ? folder.PersistentDataPath() : data, "skins/Car_Strela_" + type + ".png"));
        if (!bytes.Ok()) return std::nullopt;
        return Engine::Png::Decode(*bytes);
    }

    static std::uint32_t Pixel(const Engine::PngImage& image, int x, int yFromTop) {
        const std::size_t at = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.Width) + x) * 4;
        return (std::uint32_t(image.Rgba[at]) << 24) | (std::uint32_t(image.Rgba[at + 1]) << 16) |
               (std::uint32_t(image.Rgba[at + 2]) << 8) | image.Rgba[at + 3];
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(PaintBakeRun, ThePaintRoadBakesTheCarAndWritesItsSkins) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions(false)), 0);
    // The screen's tools: the whole-car toggle's pictures and the reset taking a colour out of the cart.
    EXPECT_TRUE(log.Has(LogType::Info, "[PaintScript] Whole-car painting on (the screen paints the whole car)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[PaintScript] Whole-car painting off (parts keep their own colours)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[PaintScript] Reset: cart rows 1 -> 0"));
    EXPECT_TRUE(log.Has(LogType::Info, "[BakeScript] Baking Car_Strela at 2048 px, no decal layers"));
    EXPECT_TRUE(log.Has(LogType::Info, "[BakeSystem] 📊 Использование памяти после GPU-бейкинга:"));
    EXPECT_TRUE(log.Contains("[BakeSystem] 🕒 GPU-бейкинг завершен за "));
    EXPECT_TRUE(log.Contains("[BakeScript] Final 2048x2048 RGBA8 compressed HQ, PNG "));
    EXPECT_TRUE(log.Has(LogType::Info, "[BakeScript] Normal: none"));
    EXPECT_FALSE(log.Contains("Не найден материал"));
    const auto final = Skin("Final");
    const auto metallic = Skin("Metallic");
    ASSERT_TRUE(final && metallic);
    EXPECT_EQ(final->Width, 2048);
    EXPECT_EQ(metallic->Height, 2048);
    EXPECT_FALSE(Skin("Normal").has_value());
    // The body covers the whole skin: its paint has alpha 0 in "Final", green and blue 0 in "Metallic".
    EXPECT_EQ(Pixel(*final, 1024, 1024) & 0xff, 0u);
    EXPECT_EQ(Pixel(*metallic, 1024, 1024) & 0x00ffff00u, 0u);
}

TEST_F(PaintBakeRun, AfterAVinylRunTheKeptLayerIsStampedIntoTheSkin) {
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions(true)), 0);
    }
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions(false)), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[BakeScript] Baking Car_Strela at 2048 px, stamping 1 decal layers"));
    EXPECT_TRUE(log.Contains("[BakeScript] Bake completed in "));
    const auto stamped = Skin("Final");
    ASSERT_TRUE(stamped.has_value());

    // The same paint without the vinyl, in a data folder of its own.
    const std::string plainData = folder.File("plain");
    ASSERT_EQ(Vantor::RunGame(RunOptions(false, plainData)), 0);
    const auto plain = Skin("Final", plainData);
    ASSERT_TRUE(plain && plain->Width == stamped->Width && plain->Height == stamped->Height);
    // The vinyl run puts its decal on the car's front, whose tile is the first third of the skin's
    // width: the decal's pixels are there and nowhere else.
    int changed = 0, outside = 0;
    for (int y = 0; y < stamped->Height; ++y)
        for (int x = 0; x < stamped->Width; ++x)
            if (Pixel(*stamped, x, y) != Pixel(*plain, x, y)) {
                ++changed;
                if (x >= stamped->Width / 3) ++outside;
            }
    EXPECT_GT(changed, 1000) << "the decal layer reaches the baked colour map";
    EXPECT_EQ(outside, 0);
    // The decal changes the colour only.
    const auto stampedMetallic = Skin("Metallic"), plainMetallic = Skin("Metallic", plainData);
    ASSERT_TRUE(stampedMetallic && plainMetallic);
    EXPECT_EQ(stampedMetallic->Rgba, plainMetallic->Rgba);
}

} // namespace

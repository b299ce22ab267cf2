/*
 * Checks the compact paint record, which keeps just the colours and materials that differ from
 * white and "Gloss". FromFullData filters and rewrites the full maps into that record, and
 * ToFullData expands it again, filling each gap with the default. Cars 0 to 10 exist after
 * expansion even when nothing is stored, and stored cars with higher indexes are added to them.
 * Because defaults are dropped on the way in, both directions have to agree on what the defaults
 * are.
 */
#include "core/data/OptimizedPaintData.h"

#include <gtest/gtest.h>

using namespace Client;

namespace {

std::size_t Count(const FullCarColors& map) {
    return map.Size();
}

} // namespace

TEST(OptimizedPaintData, StoresOnlyWhatDiffersFromTheDefaults) {
    // Car 1 alone survives: car 0 is white, and the empty, missing and two-part texts of cars 2 to
    // 4 all read as white too.
    ColorTextMap carColors{{0, "1,1,1"}, {1, "0.5,0,0"}, {2, ""}, {3, std::nullopt}, {4, "1,0"}};
    CarPartTextMap partColors;
    // With its one part white, car 0 loses its whole entry and leaves no empty inner map behind.
    partColors[0][BodyPartsType::Hood] = "1,1,1";
    partColors[1][BodyPartsType::Hood] = "0,0,1";
    partColors[1][BodyPartsType::Roof] = "1,1,1";
    CarPartTextMap materials;
    materials[0][BodyPartsType::Door] = "Gloss";
    materials[2][BodyPartsType::Door] = "Matte";
    materials[2][BodyPartsType::Trunk] = std::nullopt; // a missing material stays in

    const OptimizedPaintData data = OptimizedPaintData::FromFullData(carColors, partColors, materials);
    EXPECT_EQ(data.CarColors, (ColorTextMap{{1, "0.5,0,0"}}));
    ASSERT_EQ(data.CarPartColors.Size(), 1u);
    EXPECT_EQ(*data.CarPartColors.Find(1), (PartTextMap{{BodyPartsType::Hood, "0,0,1"}}));
    ASSERT_EQ(data.CarPartMaterials.Size(), 1u);
    EXPECT_EQ(*data.CarPartMaterials.Find(2),
              (PartTextMap{{BodyPartsType::Door, "Matte"}, {BodyPartsType::Trunk, std::nullopt}}));
}

TEST(OptimizedPaintData, StoresTheRewrittenTextAndDropsAlpha) {
    const OptimizedPaintData data = OptimizedPaintData::FromFullData({{5, " 0.50 , 0.0,1 "}}, {}, {});
    // The text is parsed and written anew, so spaces and trailing zeros go: " 0.50 " becomes "0.5"
    // and "0.0" becomes "0".
    EXPECT_EQ(*data.CarColors.Find(5), std::optional<std::string>("0.5,0,1"));
    const OptimizedPaintData fromColour =
        OptimizedPaintData::FromFullData({{0, OptimizedPaintData::CompressColor({1.0f, 0.0f, 0.0f, 0.3f})}}, {}, {});
    FullCarColors colors;
    FullCarPartColors partColors;
    FullCarPartMaterials materials;
    fromColour.ToFullData(colors, partColors, materials);
    // The 0.3 alpha was lost in CompressColor, so expansion yields an opaque colour.
    EXPECT_FLOAT_EQ(colors.Find(0)->a, 1.0f);
    EXPECT_EQ(*colors.Find(0), Engine::Color::red);
}

TEST(OptimizedPaintData, EmptyRecordExpandsToElevenDefaultCars) {
    FullCarColors colors;
    FullCarPartColors partColors;
    FullCarPartMaterials materials;
    OptimizedPaintData{}.ToFullData(colors, partColors, materials);
    ASSERT_EQ(Count(colors), 11u);
    ASSERT_EQ(partColors.Size(), 11u);
    ASSERT_EQ(materials.Size(), 11u);
    for (int car = 0; car < 11; ++car) {
        EXPECT_EQ(*colors.Find(car), Engine::Color::white);
        ASSERT_EQ(partColors.Find(car)->Size(), 16u);
        for (const auto& [part, material] : *materials.Find(car)) {
            EXPECT_EQ(material, "Gloss");
            EXPECT_EQ(*partColors.Find(car)->Find(part), Engine::Color::white);
        }
    }
}

TEST(OptimizedPaintData, ExpandsEveryStoredCarIncludingLaterOnes) {
    OptimizedPaintData data;
    data.CarColors.Set(14, "0,1,0");
    data.CarPartColors[11][BodyPartsType::Spoiler] = "0,0,1";
    data.CarPartMaterials[20][BodyPartsType::Hood] = "Chrome";
    // Car 2 lies within 0..10, so it replaces a default and does not raise the count below.
    data.CarColors.Set(2, "1,0,0");

    FullCarColors colors;
    FullCarPartColors partColors;
    FullCarPartMaterials materials;
    data.ToFullData(colors, partColors, materials);
    EXPECT_EQ(colors.Size(), 14u); // 0..10 plus 14, 11 and 20
    EXPECT_EQ(*colors.Find(14), Engine::Color::green);
    EXPECT_EQ(*colors.Find(2), Engine::Color::red);
    // Car 11 is stored with a part colour alone, so its car colour has to be filled in as white.
    EXPECT_EQ(*colors.Find(11), Engine::Color::white);
    EXPECT_EQ(*partColors.Find(11)->Find(BodyPartsType::Spoiler), Engine::Color::blue);
    EXPECT_EQ(*materials.Find(20)->Find(BodyPartsType::Hood), "Chrome");
    EXPECT_EQ(*materials.Find(20)->Find(BodyPartsType::Roof), "Gloss");
}

TEST(OptimizedPaintData, WhiteIsJudgedOnRgbWithinTolerance) {
    EXPECT_TRUE(OptimizedPaintData::IsWhiteColor({1.0f, 1.0f, 1.0f, 0.0f}));
    // A deviation near 1e-7 still counts as white, while 0.001 in a single channel does not.
    EXPECT_TRUE(OptimizedPaintData::IsWhiteColor({1.0000001f, 0.9999999f, 1.0f, 1.0f}));
    EXPECT_FALSE(OptimizedPaintData::IsWhiteColor({1.0f, 0.999f, 1.0f, 1.0f}));
    EXPECT_EQ(OptimizedPaintData::DecompressColor(std::nullopt), Engine::Color::white);
    EXPECT_EQ(OptimizedPaintData::DecompressColor(std::string()), Engine::Color::white);
}

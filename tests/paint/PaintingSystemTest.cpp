/*
 * Drives the painting service together with a GameSession, a save record, a car catalogue and a
 * material list, and checks the colours and materials it reports. Paint enters in three ways:
 * Initialize combines catalogue and record, the Apply calls take maps, and the Set calls change
 * single entries. The GetDefault calls read it back, and the serialized copies are what a save is
 * built from. The fixture only wires these objects together; a test has to call Initialize or Load
 * itself before the service holds any paint.
 */
#include "paint/PaintingSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/catalog/CarShopData.h"
#include "core/data/OptimizedPaintData.h"
#include "core/data/SaveUserData.h"
#include "engine/content/ContentSystem.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Client::BodyPartsType;
using Engine::Color;
using Engine::LogType;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kGrey{0.5f, 0.25f, 1.0f, 1.0f};

// Compares channel by channel with a float tolerance, because colours travel through text such as
// "0.5,0.25,1". The text in what names the failing case.
void ExpectColor(Color actual, Color expected, const std::string& what = {}) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

MaterialSettings Material(MaterialType type, float metallic = 0.0f) {
    MaterialSettings m;
    m.Type = type;
    m.Metallic = metallic;
    return m;
}

// A session with a live record, and a catalogue of cars 0 (red), 1 (green) and 12 (blue): car 12
// lies beyond the cars the compact save always expands.
class Paint : public ::testing::Test {
protected:
    // The backend is built on the store, and the store on the folder's path, so the members must
    // stay declared in the order folder, store, backend.
    Paint() : backend(store) {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        for (auto [index, color] : {std::pair{0, kRed}, std::pair{1, kGreen}, std::pair{12, kBlue}}) {
            CarItem item;
            item.Index = index;
            item.DefaultColor = color;
            shop.CarItems.push_back(item);
        }
        // Two Chrome entries, at index 1 and 3, differ only in Metallic (1.0 and 0.2). They show
        // which one a lookup by type name returns.
        materials.Materials = {Material(MaterialType::Gloss), Material(MaterialType::Chrome, 1.0f),
                               Material(MaterialType::Metallic, 0.5f), Material(MaterialType::Chrome, 0.2f)};
        session = &world.CreateObject("GameSession").AddComponent<GameSession>();
        // The session gets the address of the fixture's record, not a copy, so tests can fill the
        // record before a load and see changes mirrored into it afterwards.
        session->SetGameSessionData(&record);
        paint = &world.CreateObject("PaintSystem").AddComponent<PaintingSystem>();
        paint->_carConfigurations = &shop;
        paint->_allMaterials = &materials;
        // ApplySaveData works on the service the session points to; without this link Load would
        // not reach the one under test.
        session->PaintingSystem = paint;
    }
    // Runs before the members are destroyed, so the default instance never points to a backend
    // that is already gone.
    ~Paint() override { Platform::CloudBackend::SetDefaultInstance(nullptr); }

    // The load as the session runs it: Initialize, then the compact record's values.
    void Load(Server::SaveUserData& data) {
        session->ApplySaveData(data);
        world.Log().Clear();
    }

    CarShopData shop;
    PaintMaterialsData materials;
    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.File("backend")}};
    Platform::CloudBackend backend;
    Server::SaveUserData record;
    // Declared after the catalogue, materials, backend and record, so it is destroyed before them:
    // the session and the service hold pointers to those and live in this world.
    Engine::Testing::TestWorld world;
    GameSession* session = nullptr;
    PaintingSystem* paint = nullptr;
};

TEST_F(Paint, NeverPaintedCarsShowTheirCatalogueColourOnEveryPart) {
    Load(record);
    for (const CarItem& item : shop.CarItems) {
        ExpectColor(paint->GetDefaultColor(item.Index), item.DefaultColor);
        ASSERT_TRUE(paint->CarPartColors().Contains(item.Index));
        // One entry for each of the 16 body parts, filled with the default material even though
        // the record stores none.
        ASSERT_EQ(paint->CarPartMaterials().Find(item.Index)->Size(), 16u);
        for (BodyPartsType part : Client::AllBodyPartsTypes) {
            ExpectColor(paint->GetDefaultPartColor(item.Index, part), item.DefaultColor);
            EXPECT_EQ(paint->GetDefaultPartMaterial(item.Index, part), &materials.Materials[0]);
        }
    }
    EXPECT_EQ(paint->CarColors().Size(), 3u);
    // A car the catalogue does not have is unpainted.
    ExpectColor(paint->GetDefaultColor(5), Color::white);
    ExpectColor(paint->GetDefaultPartColor(5, BodyPartsType::Hood), Color::white);
    EXPECT_EQ(paint->GetDefaultPartMaterial(5, BodyPartsType::Hood), nullptr);
}

TEST_F(Paint, ACompactRecordLeavesTheCarsItDoesNotStoreInTheirCatalogueColours) {
    // Colour text is red, green, blue, so "0,0,1" is blue. Only car 0 gets stored paint here: a
    // car colour, one door and one hood material.
    record.Garage.OptimizedPaint.CarColors.Set(0, "0,0,1");
    record.Garage.OptimizedPaint.CarPartColors[0].Set(BodyPartsType::Door, "0,0,1");
    record.Garage.OptimizedPaint.CarPartMaterials[0].Set(BodyPartsType::Hood, "Chrome");
    Load(record);

    ExpectColor(paint->GetDefaultColor(0), kBlue);
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Door), kBlue);
    // Once a car has stored part paint, its other parts come out white. They take neither the
    // stored car colour (blue) nor the catalogue's red.
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), Color::white, "unstored part of a painted car");
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::Hood), &materials.Materials[1]) << "first Chrome";
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::Door), &materials.Materials[0]);
    // Car 1 is stored nowhere: it keeps its catalogue green although the record stores other paint.
    ExpectColor(paint->GetDefaultColor(1), kGreen);
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Roof), kGreen);
    // Car 12 is beyond the expanded cars and unstored: it keeps its catalogue paint.
    ExpectColor(paint->GetDefaultColor(12), kBlue);
    ExpectColor(paint->GetDefaultPartColor(12, BodyPartsType::Roof), kBlue);
}

// Calls Initialize without the session's ApplySaveData, to pin what the first half of a load does
// alone. Car 1 has one part that is not white, so its part map is copied whole and the hood stays
// white. Car 0 has white parts only, which counts as unpainted.
TEST_F(Paint, InitializeAloneCopiesAPaintedCarsPartsWhiteOnesIncluded) {
    record.Garage.OptimizedPaint.CarPartColors[1].Set(BodyPartsType::Door, "0,0,1");
    paint->Initialize();
    ExpectColor(paint->GetDefaultColor(1), kGreen, "no car colour stored: catalogue colour");
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Door), kBlue);
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Hood), Color::white);
    // Car 0's expanded parts are all white: every part takes its car colour.
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), kRed);
}

TEST_F(Paint, PaintBeyondTheFirstCarsSurvivesASaveAndALoad) {
    paint->Initialize();
    paint->SetDefaultColor(12, kGrey, materials.Materials[0]);
    paint->SetDefaultPartColor(12, BodyPartsType::Spoiler, kRed, &materials.Materials[2]);

    // A second record, separate from the live one, so the values read back after Load must have
    // come through the compact form and not from the mirrored changes.
    Server::SaveUserData saved;
    saved.Garage.OptimizedPaint = Client::OptimizedPaintData::FromFullData(
        paint->GetSerializedCarColors(), paint->GetSerializedCarPartColors(), paint->GetSerializedCarPartMaterials());
    Load(saved);

    ExpectColor(paint->GetDefaultColor(12), kGrey);
    ExpectColor(paint->GetDefaultPartColor(12, BodyPartsType::Spoiler), kRed);
    EXPECT_EQ(paint->GetDefaultPartMaterial(12, BodyPartsType::Spoiler), &materials.Materials[2]);
}

TEST_F(Paint, ACarPaintedWhiteIsKeptWhereWhiteIsNotItsCatalogueColour) {
    paint->Initialize();
    // Car 1 (green) all white, car 12 (blue) white with one white part, car 0 (red) untouched.
    paint->SetDefaultColor(1, Color::white, materials.Materials[0]);
    // The part calls pass no material, so the parts keep the Gloss they got from Initialize. That
    // is why the material map of the save is expected to be empty further down.
    for (BodyPartsType part : Client::AllBodyPartsTypes) paint->SetDefaultPartColor(1, part, Color::white);
    paint->SetDefaultColor(12, Color::white, materials.Materials[0]);
    paint->SetDefaultPartColor(12, BodyPartsType::Hood, Color::white);

    // As the save builder makes it: white is left out only where it is the car's own colour.
    Server::SaveUserData saved;
    // Kept in a named variable because FromFullData takes its address.
    const auto catalogue = paint->GetCatalogueColors();
    saved.Garage.OptimizedPaint = Client::OptimizedPaintData::FromFullData(
        paint->GetSerializedCarColors(), paint->GetSerializedCarPartColors(), paint->GetSerializedCarPartMaterials(),
        &catalogue);
    // White differs from car 1's green and car 12's blue, so both must be written. If they were
    // dropped, the load would bring the catalogue colours back.
    EXPECT_NE(saved.Garage.OptimizedPaint.CarColors.Find(1), nullptr);
    EXPECT_NE(saved.Garage.OptimizedPaint.CarColors.Find(12), nullptr);
    EXPECT_TRUE(saved.Garage.OptimizedPaint.CarPartMaterials.Empty()) << "all Gloss";
    Load(saved);
    ExpectColor(paint->GetDefaultColor(1), Color::white);
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Hood), Color::white);
    ExpectColor(paint->GetDefaultColor(12), Color::white);
    ExpectColor(paint->GetDefaultPartColor(12, BodyPartsType::Hood), Color::white);
    ExpectColor(paint->GetDefaultColor(0), kRed);

    // Without catalogue colours (a store that has none) white stays out, as before.
    const auto bare = Client::OptimizedPaintData::FromFullData(paint->GetSerializedCarColors(), {}, {});
    EXPECT_EQ(bare.CarColors.Find(1), nullptr);
}

// Fills the plain text maps and leaves OptimizedPaint untouched, so Initialize has to take the
// paint from the older form.
TEST_F(Paint, OlderSavesWithOnlyTheTextMapsStillLoad) {
    record.Garage.CarColors.Set(1, "0.5,0.25,1");
    record.Garage.CarPartColors[1].Set(BodyPartsType::Hood, "1,0,0");
    record.Garage.CarPartMaterials[1].Set(BodyPartsType::Hood, "Metallic");
    // A part that is present but has no material name must read as "Gloss", not as a missing
    // entry.
    record.Garage.CarPartMaterials[1].Set(BodyPartsType::Roof, std::nullopt);
    paint->Initialize();
    ExpectColor(paint->GetDefaultColor(1), kGrey);
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Hood), kRed);
    // Differs from the compact record, where an unstored part of a painted car is white: here the
    // door takes the car's own grey.
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Door), kGrey, "unstored part: car colour");
    EXPECT_EQ(paint->GetDefaultPartMaterial(1, BodyPartsType::Hood), &materials.Materials[2]);
    EXPECT_EQ(*paint->CarPartMaterials().Find(1)->Find(BodyPartsType::Roof), "Gloss");
    ExpectColor(paint->GetDefaultColor(0), kRed);
}

TEST_F(Paint, EveryChangeIsMirroredIntoTheLiveRecordAtOnce) {
    paint->Initialize();
    // A reference into the record, so each check below sees the state right after the preceding
    // call without a save in between.
    const auto& garage = record.Garage;

    paint->SetDefaultColor(1, kGrey, materials.Materials[1]);
    ASSERT_TRUE(garage.CarColors.Find(1));
    // A car colour change writes the colour map only. That map is written whole: the untouched car
    // 0 appears in it as "1,0,0".
    EXPECT_TRUE(garage.CarPartColors.Empty());
    EXPECT_EQ(*garage.CarColors.Find(1), "0.5,0.25,1");
    EXPECT_EQ(*garage.CarColors.Find(0), "1,0,0");

    paint->SetDefaultPartColor(1, BodyPartsType::Hood, kBlue);
    EXPECT_EQ(*garage.CarPartColors.Find(1)->Find(BodyPartsType::Hood), "0,0,1");
    // The material argument is an optional pointer; when it is left out, neither the part's
    // material nor the mirrored material map is touched.
    EXPECT_TRUE(garage.CarPartMaterials.Empty()) << "no material given, none mirrored";

    paint->SetDefaultPartColor(1, BodyPartsType::Hood, kRed, &materials.Materials[1]);
    EXPECT_EQ(*garage.CarPartColors.Find(1)->Find(BodyPartsType::Hood), "1,0,0");
    ASSERT_TRUE(garage.CarPartMaterials.Find(1));
    EXPECT_EQ(*garage.CarPartMaterials.Find(1)->Find(BodyPartsType::Hood), "Chrome");
    // One part of car 1 changed, yet the maps of cars 0, 1 and 12 are all there, because the
    // mirror writes the complete set.
    EXPECT_EQ(garage.CarPartMaterials.Size(), 3u) << "every car's map";

    // A car with no entry yet gets its part maps.
    paint->SetPartMaterial(7, BodyPartsType::Trunk, materials.Materials[2]);
    ASSERT_TRUE(garage.CarPartMaterials.Find(7));
    EXPECT_EQ(*garage.CarPartMaterials.Find(7)->Find(BodyPartsType::Trunk), "Metallic");
    paint->SetDefaultPartColor(7, BodyPartsType::Trunk, kBlue);
    ExpectColor(paint->GetDefaultPartColor(7, BodyPartsType::Trunk), kBlue);
    ExpectColor(paint->GetDefaultPartColor(7, BodyPartsType::Hood), Color::white);
}

// Changes each of the three returned maps and then asks the service again. If a getter handed out
// shared inner maps, editing a save in progress would repaint the cars.
TEST_F(Paint, SerializedCopiesAreDetachedFromTheService) {
    paint->Initialize();
    auto colors = paint->GetSerializedCarColors();
    auto parts = paint->GetSerializedCarPartColors();
    auto names = paint->GetSerializedCarPartMaterials();
    EXPECT_EQ(*colors.Find(1), "0,1,0");
    EXPECT_EQ(*parts.Find(12)->Find(BodyPartsType::Roof), "0,0,1");
    EXPECT_EQ(*names.Find(0)->Find(BodyPartsType::Exhaust), "Gloss");
    colors.Set(1, "1,0,0");
    parts[12].Set(BodyPartsType::Roof, "1,0,0");
    names[0].Set(BodyPartsType::Exhaust, "Chrome");
    ExpectColor(paint->GetDefaultColor(1), kGreen);
    ExpectColor(paint->GetDefaultPartColor(12, BodyPartsType::Roof), kBlue);
    EXPECT_TRUE(paint->IsMaterialOwned(0, BodyPartsType::Exhaust, materials.Materials[0]));
}

// Colours and materials differ once an entry is gone: a missing part colour falls back to the car
// colour, while a missing part material reads as null.
TEST_F(Paint, AppliedPartMapsReplaceTheGivenCarsWhole) {
    paint->Initialize();
    Client::FullCarPartColors given;
    given[0].Set(BodyPartsType::Door, kBlue);
    paint->ApplySerializedPartColors(given);
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Door), kBlue);
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), kRed, "gone from the map: car colour");
    // The mirrored map shrinks along with the service's own: of the 16 parts car 0 had, the door
    // alone is left.
    EXPECT_EQ(record.Garage.CarPartColors.Find(0)->Size(), 1u);
    ExpectColor(paint->GetDefaultPartColor(1, BodyPartsType::Hood), kGreen, "car not given keeps its parts");

    Client::FullCarPartMaterials names;
    names[1].Set(BodyPartsType::Hood, "Chrome");
    paint->ApplySerializedPartMaterials(names);
    EXPECT_EQ(paint->GetDefaultPartMaterial(1, BodyPartsType::Hood), &materials.Materials[1]);
    EXPECT_EQ(paint->GetDefaultPartMaterial(1, BodyPartsType::Roof), nullptr);
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::Roof), &materials.Materials[0]);

    Client::FullCarColors colors;
    // Car colours are merged by car: 12 is given and changes, while 0 is not in the map and keeps
    // its red.
    colors.Set(12, kGrey);
    paint->ApplySerializedColors(colors);
    ExpectColor(paint->GetDefaultColor(12), kGrey);
    ExpectColor(paint->GetDefaultColor(0), kRed);
    EXPECT_EQ(*record.Garage.CarColors.Find(12), "0.5,0.25,1");
}

// Pins the parsing rules. Exactly three numbers make a colour; any other count gives white
// silently, while an unreadable number or an absent text gives white with a warning. "1,0,0,1"
// proves the refusal, since reading just its first three numbers would give red.
TEST_F(Paint, ColourTextsAreReadLikeTheSaveReadsThem) {
    struct Case {
        std::optional<std::string> text;
        Color expected;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"0.5,0.25,1", kGrey, false},       {"0,0,1", kBlue, false},
        {"0.5,0.25", Color::white, false},  {"", Color::white, false},
        {"1,0,0,1", Color::white, false},   {"red,0,0", Color::white, true},
        {std::nullopt, Color::white, true},
    };
    paint->Initialize();
    for (const Case& c : cases) {
        // Emptied for every case, otherwise the warning from "red,0,0" would still be found by the
        // cases after it.
        world.Log().Clear();
        Client::ColorTextMap colors;
        // The same text goes in as a car colour and as a part colour, so both Apply paths must
        // follow the same rules.
        colors.Set(0, c.text);
        Client::CarPartTextMap parts;
        parts[0].Set(BodyPartsType::Hood, c.text);
        paint->ApplySerializedColors(colors);
        paint->ApplySerializedPartColors(parts);
        const std::string what = c.text.value_or("<none>");
        ExpectColor(paint->GetDefaultColor(0), c.expected, what);
        ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), c.expected, what);
        EXPECT_EQ(world.Log().Contains(LogType::Warning, "[ColorUtils]"), c.warns) << what;
    }
}

TEST_F(Paint, MaterialLookupsByName) {
    paint->Initialize();
    // A part stores the type name and not the material itself. Index 3 goes in as "Chrome", and
    // the lookup finds index 1, so the Metallic of 0.2 is not what comes back.
    paint->SetPartMaterial(1, BodyPartsType::Hood, materials.Materials[3]); // the second Chrome
    Client::FullCarPartMaterials names;
    // The given map holds the roof alone, so car 0 loses its other 15 part materials, the door's
    // Gloss among them.
    names[0].Set(BodyPartsType::Roof, "Velvet");
    paint->ApplySerializedPartMaterials(names);

    struct Case {
        int car;
        BodyPartsType part;
        const MaterialSettings* expected;
    };
    const std::vector<Case> cases = {
        {1, BodyPartsType::Hood, &materials.Materials[1]},   // found by type name: the first Chrome
        {1, BodyPartsType::Door, &materials.Materials[0]},   // "Gloss" is a catalogue material too
        {0, BodyPartsType::Roof, nullptr},                   // a name the catalogue lacks
        {0, BodyPartsType::Door, nullptr},                   // dropped with the replaced map
        {9, BodyPartsType::Hood, nullptr},                   // a car without entries
    };
    for (const Case& c : cases)
        EXPECT_EQ(paint->GetDefaultPartMaterial(c.car, c.part), c.expected)
            << c.car << " " << Client::BodyPartsTypeName(c.part);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[PaintingSystem] No catalogue material \"Velvet\" for car 0, part Roof"));

    EXPECT_TRUE(paint->IsMaterialOwned(1, BodyPartsType::Hood, materials.Materials[1]));
    EXPECT_FALSE(paint->IsMaterialOwned(1, BodyPartsType::Hood, materials.Materials[2]));
    // A part without a stored name owns nothing, not even the default Gloss.
    EXPECT_FALSE(paint->IsMaterialOwned(0, BodyPartsType::Door, materials.Materials[0]));
    EXPECT_EQ(paint->FindMaterialByType("Metallic"), &materials.Materials[2]);
    EXPECT_EQ(paint->FindMaterialByType("Pearl"), nullptr);
    // Type names must match exactly, including upper and lower case.
    EXPECT_EQ(paint->FindMaterialByType("chrome"), nullptr);
}

TEST_F(Paint, BadArgumentsChangeNothingAndSaySo) {
    paint->Initialize();
    // A copy, not a reference: it has to keep the state from before the calls so that the
    // comparison at the end means something.
    const auto before = record.Garage;

    paint->SetDefaultColor(5, kBlue, materials.Materials[0]);
    EXPECT_TRUE(world.Log().Has(LogType::Warning,
                                "[PaintingSystem] SetDefaultColor: car 5 is not in the catalogue; colour not stored"));
    ExpectColor(paint->GetDefaultColor(5), Color::white);

    // With 16 parts numbered from 0, the value 16 is the first one past the end; -1 below tests
    // the other side of the range.
    paint->SetDefaultPartColor(0, static_cast<BodyPartsType>(16), kBlue, &materials.Materials[1]);
    EXPECT_TRUE(
        world.Log().Has(LogType::Warning, "[PaintingSystem] SetDefaultPartColor: unknown part 16; colour not stored"));
    paint->SetPartMaterial(0, static_cast<BodyPartsType>(-1), materials.Materials[1]);
    EXPECT_TRUE(
        world.Log().Has(LogType::Warning, "[PaintingSystem] SetPartMaterial: unknown part -1; material not stored"));
    paint->SetPartMaterial(0, BodyPartsType::Hood, Material(static_cast<MaterialType>(42)));
    EXPECT_TRUE(world.Log().Has(LogType::Warning,
                                "[PaintingSystem] SetPartMaterial: unknown material type 42; material not stored"));

    EXPECT_EQ(record.Garage, before);
    // Still 16 entries: a refused part must not leave a new key in the service's own maps either,
    // which the record comparison would not show.
    EXPECT_EQ(paint->CarPartColors().Find(0)->Size(), 16u);
    EXPECT_EQ(*paint->CarPartMaterials().Find(0)->Find(BodyPartsType::Hood), "Gloss");
}

// The catalogue is already assigned here, but it is not read until Initialize. Reads give white,
// null or empty maps, and SetDefaultColor drops its colour even for car 0, which the catalogue
// has.
TEST_F(Paint, BeforeInitializeEverythingReadsUnpaintedAndNothingBreaks) {
    ExpectColor(paint->GetDefaultColor(0), Color::white);
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), Color::white);
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::Hood), nullptr);
    EXPECT_FALSE(paint->IsMaterialOwned(0, BodyPartsType::Hood, materials.Materials[0]));
    EXPECT_TRUE(paint->GetSerializedCarColors().Empty());
    paint->SetDefaultColor(0, kBlue, materials.Materials[0]);
    ExpectColor(paint->GetDefaultColor(0), Color::white);
}

TEST_F(Paint, WithoutACatalogueThePartColoursStayEmpty) {
    paint->_carConfigurations = nullptr;
    paint->Initialize();
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[PaintingSystem] No car catalogue: no car gets default paint"));
    // The Russian text says that _defaultCarColors is not initialized and that
    // InitializeDefaultColors() must be called first. The part colours are built from the car
    // colours, so an empty colour map stops them too.
    EXPECT_TRUE(world.Log().Has(
        LogType::Error,
        "[PaintingSystem] _defaultCarColors не инициализированы! Сначала вызовите InitializeDefaultColors()"));
    EXPECT_TRUE(paint->CarColors().Empty());
    EXPECT_TRUE(paint->CarPartColors().Empty());
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), Color::white);
}

TEST_F(Paint, TheCataloguesComeFromTheContentWhenTheTemplateSetsNone) {
    Engine::ContentSystem content(world.GetWorld());
    Engine::ContentSystem::SetCurrent(&content);
    // Clears the current content system on any exit, including the early return of the ASSERT
    // below. Declared after content, it is destroyed first, so the global pointer is reset while
    // content still exists.
    struct Uninstall {
        ~Uninstall() { Engine::ContentSystem::SetCurrent(nullptr); }
    } uninstall;
    // The factories return copies of the fixture's catalogues.
    content.Registry().RegisterDataAssetFactory<CarShopData>("CarShopData", [this] { return shop; });
    content.Registry().RegisterDataAssetFactory<PaintMaterialsData>("PaintMaterialsData",
                                                                    [this] { return materials; });
    auto& fresh = world.CreateObject("PaintSystem").AddComponent<PaintingSystem>();
    fresh.Initialize();
    ExpectColor(fresh.GetDefaultPartColor(1, BodyPartsType::Hood), kGreen);
    const MaterialSettings* gloss = fresh.GetDefaultPartMaterial(1, BodyPartsType::Hood);
    ASSERT_NE(gloss, nullptr);
    // Compared by type and not by address: the service holds the content system's copy, so its
    // pointer differs from &materials.Materials[0].
    EXPECT_EQ(gloss->Type, MaterialType::Gloss);
}

TEST_F(Paint, WithoutASessionRecordTheCatalogueStillPaints) {
    // With no record there is nothing to read stored paint from and nowhere to mirror changes to.
    // The service must still keep the change in its own maps.
    session->SetGameSessionData(nullptr);
    paint->Initialize();
    paint->SetDefaultPartColor(0, BodyPartsType::Hood, kBlue);
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Hood), kBlue);
    ExpectColor(paint->GetDefaultPartColor(0, BodyPartsType::Door), kRed);
}

} // namespace

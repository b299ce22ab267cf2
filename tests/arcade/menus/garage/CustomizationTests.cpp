// A vehicle with one section of each kind on a small car whose controller is faked.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

using Engine::Color;

// Each override adds p percent of the value as it stands, so repeated calls compound: two calls
// with 10 take maxSpeed from 100 to 110 and then to 121. The expected numbers in the level test
// hold only if each update reaches the car once, with the whole boost.
class FakeCar : public Engine::Component, public ICustomPerformanceCar {
public:
    float maxSpeed = 100.0f, force = 50.0f, brake = 20.0f;
    void VehicleCustomizationUpdateMaxSpeed(float p) override { maxSpeed += maxSpeed * p / 100.0f; }
    void VehicleCustomizationUpdateAcceleration(float p) override { force += force * p / 100.0f; }
    void VehicleCustomizationUpdateBrakeForce(float p) override { brake += brake * p / 100.0f; }
};

// The component type and the method are given as strings, so the compiler does not notice when a
// class or method is renamed. Such a change shows up only when a test runs the entry.
MethodsList Op(Engine::SceneObject& obj, const char* type, const char* op) {
    MethodsList m;
    m.obj = Engine::Ref<Engine::SceneObject>(&obj);
    m.scriptRef = type;
    m.methodInfoName = op;
    return m;
}

struct Car {
    // Must stay the first member: members are initialised in the order of declaration, and the
    // initialisers below call world.CreateObject. The references below all point to objects and
    // components made through it.
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("Vehicle");
    Engine::SceneObject& body = world.CreateObject("Body");
    FakeCar& controller = body.AddComponent<FakeCar>();
    Engine::SceneObject& sections = world.CreateObject("Customization");
    VehicleCustomization& custom = sections.AddComponent<VehicleCustomization>();
    Engine::SceneObject& colourObj = world.CreateObject("Colours");
    VehicleCustomColor& colour = colourObj.AddComponent<VehicleCustomColor>();
    Engine::SceneObject& liveryObj = world.CreateObject("Liveries");
    VehicleCustomLivery& livery = liveryObj.AddComponent<VehicleCustomLivery>();
    Engine::SceneObject& modelObj = world.CreateObject("Models");
    VehicleCustomModels& models = modelObj.AddComponent<VehicleCustomModels>();
    Engine::SceneObject& levelObj = world.CreateObject("Levels");
    VehicleCustomValue& levels = levelObj.AddComponent<VehicleCustomValue>();
    Engine::SceneObject& spoiler = world.CreateObject("Spoiler");
    Engine::SceneObject& wing = world.CreateObject("Wing");
    Engine::SceneObject& pivot = world.CreateObject("Pivot");
    std::shared_ptr<Engine::PixelTexture> stripes = Engine::PixelTexture::Create(2, 2, "Stripes");

    Car() {
        // The tests apply the choices themselves. TheSpawnedCarTakesTheStoreAtCreation leaves this
        // flag at its default instead, and there one frame is enough to set b_InitDone.
        custom.AutoInit = false;
        body.GetTransform().SetParent(&root.GetTransform());
        sections.GetTransform().SetParent(&root.GetTransform());
        for (auto* o : {&colourObj, &liveryObj, &modelObj, &levelObj}) o->GetTransform().SetParent(&sections.GetTransform());
        auto& renderer = body.AddComponent<Engine::MeshRenderer>();
        // The order of the materials is a contract: slot 0 is named by colour.ObjList and read by
        // Paint(), slot 1 is named by livery.ObjList and read by LiveryTexture().
        renderer.SetSharedMaterials({std::make_shared<Engine::Material>("Paint"), std::make_shared<Engine::Material>("Livery")});
        colour.ColorList = {{Color(1, 0, 0, 1), 0}, {Color(0, 1, 0, 1), 500}, {Color(0, 0, 1, 1), 900}};
        colour.ObjList = {{Engine::Ref<Engine::SceneObject>(&body), 0}};
        colour.ActionCustomizationProcess = {Op(colourObj, "VehicleCustomColor", "ChangeTheMaterialColorAccessLumexMainColor")};
        // Item 0 has no texture, so choosing it must clear the livery material's main texture and
        // not merely leave the previous one in place.
        livery.liveryList = {{nullptr, 0, "plain"}, {stripes, 700, "stripes"}};
        livery.ObjList = {{Engine::Ref<Engine::SceneObject>(&body), 1}};
        livery.ActionCustomizationProcess = {Op(liveryObj, "VehicleCustomLivery", "ChangeCarPaintingMaskAndLivery")};
        models.ModelsList = {{Engine::Ref<Engine::SceneObject>(&spoiler), 0, "spoiler"}, {Engine::Ref<Engine::SceneObject>(&wing), 300, "wing"}};
        pivot.GetTransform().SetParent(&body.GetTransform());
        models.PivotsList = {Engine::Ref<Engine::SceneObject>(&pivot)};
        // Unlike a scale of one, this value shows in the test whether a fitted model really took
        // its scale from here.
        models.prefabScale = {2.0f, 2.0f, 2.0f};
        // Each pair is a boost in percent and a price. The boosts add up over the levels: 5, 15,
        // 35 and 75 percent for one to four of them.
        levels.ValueList = {{5, 1000}, {10, 2000}, {20, 3000}, {40, 4000}};
        levels.ActionInitCustomPerformance = {Op(levelObj, "VehicleCustomValue", "UpdateCarControllerMaxSpeed"),
                                              Op(levelObj, "VehicleCustomValue", "UpdateCarControllerAcceleration"),
                                              Op(levelObj, "VehicleCustomValue", "UpdateCarControllerBrakeForce")};
        // This order becomes the order of CustomSectionList: colours, liveries, models, levels.
        // Store() and the indices t[0] and t[3] in the template test depend on it, so a new
        // section belongs at the end or needs changes there too.
        for (auto* o : {&colourObj, &liveryObj, &modelObj, &levelObj}) {
            VehicleCustomization::Section s;
            s.Name = o->Name();
            s.ObjSection = Engine::Ref<Engine::SceneObject>(o);
            custom.CustomSectionList.push_back(s);
        }
        world.StepFrame();
    }
    // Reads GetMaterials and not SharedMaterials, because a repaint is expected on the renderer's
    // own materials only.
    Color Paint() { return body.GetComponent<Engine::MeshRenderer>()->GetMaterials()[0]->GetMainColor(); }
    const Engine::Texture* LiveryTexture() {
        return body.GetComponent<Engine::MeshRenderer>()->GetMaterials()[1]->MainTexture().get();
    }
    // Lists the pivot's children by name in child order, so a model left over from an earlier
    // application would appear as an extra entry.
    std::vector<std::string> Models() {
        std::vector<std::string> out;
        for (auto* c : pivot.GetTransform().Children()) out.push_back(c->GetSceneObject().Name());
        return out;
    }
    // Builds one entry per section, in the order of CustomSectionList, each pairing a selection
    // with its flags. For the levels the selection is derived by counting the true flags: {true,
    // true, false, false} gives 2, and an empty list gives 0.
    static std::vector<VehicleCustomization::StoreChoice> Store(int colour, int livery, int model, std::vector<bool> levels) {
        const int bought = static_cast<int>(std::count(levels.begin(), levels.end(), true));
        return {{colour, {true, true, false}}, {livery, {true, true}}, {model, {true, false}}, {bought, levels}};
    }
};

TEST(VehicleCustomization, TheTemplateListsEverySectionForTheStore) {
    Car car;
    // A selection other than 0 shows that the template carries the section's present choice and
    // not just a default.
    car.colour.CurrentSelection = 1;
    auto t = car.custom.TemplateSections();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Name, "Colours");
    EXPECT_EQ(t[0].currentSelection, 1);
    EXPECT_EQ(t[0].prices, (std::vector<int>{0, 500, 900}));
    EXPECT_EQ(t[3].prices, (std::vector<int>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(car.livery.GetSprite(), "plain");
}

TEST(VehicleCustomization, ThePlayersCarWearsTheStoredChoices) {
    Car car;
    // Picks blue, the stripes and the wing for player 0 of one in a race. Store() gives colour 2
    // and model 1 a false flag, yet both are expected on the car: the selection alone decides what
    // it wears.
    car.custom.ApplyChoices(Car::Store(2, 1, 1, {true, true, false, false}), 0, 1, true);
    EXPECT_TRUE(car.custom.b_InitDone);
    EXPECT_EQ(car.Paint(), Color(0, 0, 1, 1));
    EXPECT_EQ(car.LiveryTexture(), car.stripes.get());
    EXPECT_EQ(car.Models(), (std::vector<std::string>{"Wing(Clone)"}));
    EXPECT_EQ(car.pivot.GetTransform().GetChild(0)->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    // Applied again: still one model under the pivot.
    car.custom.ApplyChoices(Car::Store(0, 0, 0, {}), 0, 1, true);
    EXPECT_EQ(car.Models(), (std::vector<std::string>{"Spoiler(Clone)"}));
    EXPECT_EQ(car.LiveryTexture(), nullptr);
    // The renderer's own materials: the template's shared ones keep their colour.
    EXPECT_NE(car.body.GetComponent<Engine::MeshRenderer>()->SharedMaterials()[0]->GetMainColor(), Color(0, 0, 1, 1));
}

TEST(VehicleCustomization, ComputerCarsAndTheSecondPlayerWearTheComputerLook) {
    struct Case {
        int player, players;
        bool race;
        // A negative selection stands for the computer look and holds the complement of the player
        // number: ~4 is -5. The complement keeps player 0 (~0 is -1) apart from stored choice 0,
        // which plain numbers could not do.
        int colourSelection;
    };
    // Computer car 4 with Modulo over three colours wears colour 1; the second of two players is
    // player number 1 whatever was chosen; in the garage every car wears the choices.
    for (const Case c : {Case{4, 1, true, ~4}, Case{1, 2, true, ~1}, Case{1, 2, false, ~1}, Case{4, 1, false, 2}, Case{0, 2, true, 2}}) {
        Car car;
        car.colour.aiCustomType = AICustomType::Modulo;
        car.custom.ApplyChoices(Car::Store(2, 1, 1, {true}), c.player, c.players, c.race);
        EXPECT_EQ(car.colour.CurrentSelection, c.colourSelection) << c.player << " " << c.players << " " << c.race;
        if (c.colourSelection < 0) {
            // The expected item comes from the same function the car's look is checked against, so
            // this proves only that the paint follows the rule. ComputerLookRules checks the rule
            // itself. The stored colour 2 would be blue, while 4 over three colours gives item 1,
            // green.
            const int item = AICustomChoice(AICustomType::Modulo, {}, c.colourSelection, 3);
            EXPECT_EQ(car.Paint(), car.colour.ColorList[static_cast<std::size_t>(item)].MatColor);
        }
    }
}

TEST(VehicleCustomization, ComputerLookRules) {
    struct Case {
        AICustomType type;
        std::vector<int> list;
        int player, items, item;
    };
    // Without items or with an empty custom list the answer is item 0, so neither case may divide
    // by zero. A custom list wraps round by its own length: with {2, 0}, player 3 gives 3 % 2 = 1
    // and thus item 0, player 4 gives place 0 and thus item 2.
    for (const Case& c : {Case{AICustomType::Default, {}, 5, 3, 0}, Case{AICustomType::Modulo, {}, 4, 3, 1},
                          Case{AICustomType::Modulo, {}, 2, 0, 0}, Case{AICustomType::CustomList, {}, 4, 3, 0},
                          Case{AICustomType::CustomList, {2, 0}, 3, 3, 0}, Case{AICustomType::CustomList, {2, 0}, 4, 3, 2}})
        EXPECT_EQ(AICustomChoice(c.type, c.list, ~c.player, c.items), c.item);
    // A random choice has no single expected value, so repeated draws are checked against the
    // valid range 0 to 2.
    for (int i = 0; i < 20; ++i) {
        const int r = AICustomChoice(AICustomType::Random, {}, ~1, 3);
        EXPECT_TRUE(r >= 0 && r < 3);
    }
}

TEST(VehicleCustomization, BoughtLevelsRaiseTheCarAndTheLastLevelCounts) {
    struct Case {
        std::vector<bool> bought;
        int selection;
        float boost;
    };
    // The page leaves the selection at n - 1 once every level is bought: the flags still count all four.
    for (const Case& c : {Case{{true, true, true, false}, 3, 35.0f}, Case{{false, false, false, false}, 0, 0.0f},
                          Case{{true, true, true, true}, 3, 75.0f}, Case{{}, 3, 35.0f}, Case{{}, 0, 0.0f}}) {
        Car car;
        car.levels.levelsBought = c.bought;
        car.levels.CurrentSelection = c.selection;
        EXPECT_FLOAT_EQ(car.levels.Boost(), c.boost);
        EXPECT_TRUE(car.custom.InitCustomPerformance());
        // The boost is summed first and applied in one step: 35 percent takes 100 to 135. Applying
        // 5, 10 and 20 percent one after the other would compound to 138.6 and fail here.
        EXPECT_FLOAT_EQ(car.controller.maxSpeed, 100.0f * (1.0f + c.boost / 100.0f));
        EXPECT_FLOAT_EQ(car.controller.force, 50.0f * (1.0f + c.boost / 100.0f));
        EXPECT_FLOAT_EQ(car.controller.brake, 20.0f * (1.0f + c.boost / 100.0f));
    }
}

TEST(VehicleCustomization, TheSpawnedCarTakesTheStoreAtCreation) {
    Engine::Testing::TestWorld world;
    int asked = -1;
    // The hook is a static member shared by every test in the program, and this lambda holds
    // references to locals of this test.
    VehicleCustomization::storeChoices = [&](int id) {
        asked = id;
        return std::vector<VehicleCustomization::StoreChoice>{{1, {true, true, false}}, {5, {}}};
    };
    auto& obj = world.CreateObject("Car");
    auto& colourObj = world.CreateObject("Colours");
    auto& colour = colourObj.AddComponent<VehicleCustomColor>();
    // Three default items are enough here, as only the index is checked; they make the stored
    // choice 1 a valid one.
    colour.ColorList.resize(3);
    auto& custom = obj.AddComponent<VehicleCustomization>();
    custom.VehicleID = 3;
    auto section = [](const char* name, Engine::SceneObject* obj) {
        VehicleCustomization::Section s;
        s.Name = name;
        s.ObjSection = Engine::Ref<Engine::SceneObject>(obj);
        return s;
    };
    // Store entries are matched by position. The second one, with selection 5, meets a section
    // without an object and must be passed over. The third section has no store entry, and since
    // it shares the colour object, a wrong reset or overwrite there would change the selection of
    // 1 checked below.
    custom.CustomSectionList = {section("Colours", &colourObj), section("Missing", nullptr),
                                section("Beyond the store", &colourObj)};
    world.StepFrame();
    // Cleared before asked goes out of scope; otherwise a vehicle initialised in a later test
    // would call a lambda with dangling references.
    VehicleCustomization::storeChoices = nullptr;
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(custom.b_InitDone);
    EXPECT_EQ(colour.CurrentSelection, 1);
}

} // namespace
} // namespace Arcade

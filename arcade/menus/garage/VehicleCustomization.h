#pragma once
// A vehicle's customisation sections (body colours, liveries, swappable models, bought performance
// levels) and the component inside each vehicle template that lists them and puts the player's
// choices on a spawned car. Computer-driven cars wear a look of their own, chosen by each section's
// computer-car rule from the complement of their player number.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/menus/core/CustomPerformance.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Texture;
}

namespace Arcade {

class IVehicleCustomization {
public:
    virtual ~IVehicleCustomization() = default;
    virtual void CustomizationProcess() = 0;
    virtual int GetCurrentSelection() = 0;
    virtual void SetCurrentSelection(int value) = 0;
    // The preview picture's name of the current item; empty when the kind has none.
    virtual std::string GetSprite() = 0;
    virtual int GetItemsNumber() = 0;
    virtual void InitCustomPerformance() = 0;
    virtual std::vector<int> GetPrice() = 0;
};

enum class AICustomType { Default = 0, Random = 1, Modulo = 2, CustomList = 3 };

// The item a computer car wears: `selection` is the complement of its player number.
int AICustomChoice(AICustomType type, const std::vector<int>& customList, int selection, int items);

struct CustomizationPart {
    Engine::Ref<Engine::SceneObject> obj; // carries the renderer
    int matID = 0;                        // the material's index on that renderer
};

class VehicleCustomColor : public Engine::Component, public IVehicleCustomization {
public:
    struct Params {
        Engine::Color MatColor{1.0f, 1.0f, 1.0f, 1.0f};
        int Price = 500;
    };
    int CurrentSelection = 0;
    std::vector<Params> ColorList;
    std::vector<CustomizationPart> ObjList;
    MethodList ActionCustomizationProcess;
    AICustomType aiCustomType = AICustomType::Default;
    std::vector<int> aiCustomList;

    void OnCreate() override;
    void CustomizationProcess() override;
    int GetCurrentSelection() override { return CurrentSelection; }
    void SetCurrentSelection(int value) override { CurrentSelection = value; }
    std::string GetSprite() override { return {}; }
    int GetItemsNumber() override { return static_cast<int>(ColorList.size()); }
    void InitCustomPerformance() override {}
    std::vector<int> GetPrice() override;
    void ChangeTheMaterialColorAccessLumexMainColor();
    void ChangeCarPaintingColor01();
    void AICustomizationAccessLumexUnlitMainColorShader(int i);
    void AICustomizationCarPaintingColor01(int i);
    // Hooks for a project's own shader: they apply nothing.
    void CustomMethodToChangeMainColor(int) {}
    void AICustomMethodToChangeMainColor(int) {}
    void CustomMethodApplyColor(int, int) {}
    void TxtTest() {}

private:
    int ItemFor() const;
    void Apply(int part, int item, bool livery);
};

class VehicleCustomLivery : public Engine::Component, public IVehicleCustomization {
public:
    struct Params {
        std::shared_ptr<Engine::Texture> liveryTexture;
        int Price = 500;
        std::string Img;
    };
    int CurrentSelection = 0;
    std::vector<Params> liveryList;
    std::vector<CustomizationPart> ObjList;
    MethodList ActionCustomizationProcess;
    AICustomType aiCustomType = AICustomType::Default;
    std::vector<int> aiCustomList;

    void OnCreate() override;
    void CustomizationProcess() override;
    int GetCurrentSelection() override { return CurrentSelection; }
    void SetCurrentSelection(int value) override { CurrentSelection = value; }
    std::string GetSprite() override;
    int GetItemsNumber() override { return static_cast<int>(liveryList.size()); }
    void InitCustomPerformance() override {}
    std::vector<int> GetPrice() override;
    void ChangeCarPaintingMaskAndLivery();
    void ApplyNewLivery(int liveryIndex, int i);
    void AICustomization(int i);
    void ChangeTheMaterialColor(int) {}
    void TxtTest() {}
};

class VehicleCustomModels : public Engine::Component, public IVehicleCustomization {
public:
    struct Params {
        Engine::Ref<Engine::SceneObject> Obj; // the model's template
        int Price = 500;
        std::string Img;
    };
    int CurrentSelection = 0;
    std::vector<Params> ModelsList;
    Engine::Vector3 prefabScale{1.0f, 1.0f, 1.0f};
    std::vector<Engine::Ref<Engine::SceneObject>> PivotsList;
    AICustomType aiCustomType = AICustomType::Default;
    std::vector<int> aiCustomList;

    void OnCreate() override;
    void CustomizationProcess() override;
    int GetCurrentSelection() override { return CurrentSelection; }
    void SetCurrentSelection(int value) override { CurrentSelection = value; }
    std::string GetSprite() override;
    int GetItemsNumber() override { return static_cast<int>(ModelsList.size()); }
    void InitCustomPerformance() override {}
    std::vector<int> GetPrice() override;
    void AICustomization(int id);
    void TxtTest() {}

private:
    void PutModel(int pivot, int item);
};

// A ladder of levels bought in order; CurrentSelection is the number of levels bought.
class VehicleCustomValue : public Engine::Component, public IVehicleCustomization {
public:
    struct Params {
        float percentage = 0.0f;
        int Price = 500;
    };
    int CurrentSelection = 0;
    std::vector<Params> ValueList;
    MethodList ActionInitCustomPerformance;
    std::string Txt = "Test 01";
    // Which levels the player owns, from the store when the choices were applied; empty when unknown.
    std::vector<bool> levelsBought;

    void OnCreate() override;
    void CustomizationProcess() override {}
    int GetCurrentSelection() override { return CurrentSelection; }
    void SetCurrentSelection(int value) override { CurrentSelection = value; }
    std::string GetSprite() override { return {}; }
    int GetItemsNumber() override { return static_cast<int>(ValueList.size()); }
    void InitCustomPerformance() override;
    std::vector<int> GetPrice() override;
    // The boost in percent: the bought levels' percentages (every level the store marks owned, so
    // the last one counts too); without the store's flags, the first CurrentSelection levels.
    float Boost() const;
    void UpdateCarControllerMaxSpeed();
    void UpdateCarControllerAcceleration();
    void UpdateCarControllerBrakeForce();
    void TxtTest();

private:
    ICustomPerformanceCar* Car() const;
};

class VehicleCustomization : public Engine::Component {
public:
    enum class OrbitalState { KeepPosition = 0, NewPosition = 1 };
    struct Section {
        std::string Name;
        int TextList = 0;
        int TextID = 0;
        Engine::Ref<Engine::SceneObject> ObjSection;
        IVehicleCustomization* ISection = nullptr; // resolved from ObjSection at run time
        OrbitalState orbitalState = OrbitalState::KeepPosition;
        Engine::Vector3 newCamPosition;
    };
    // A store section's content for one vehicle: the player's choice and each item's unlocked flag.
    struct StoreChoice {
        int CurrentSelection = 0;
        std::vector<bool> unlocked;
    };
    // What the store copies from a template section when it is built.
    struct TemplateSection {
        std::string Name;
        int TextList = 0;
        int TextID = 0;
        OrbitalState orbitalState = OrbitalState::KeepPosition;
        Engine::Vector3 newCamPosition;
        int currentSelection = 0;
        std::vector<int> prices;
    };
    // Where a spawned vehicle stands: whether it is in a race scene and, once its vehicle
    // information is ready, its player number (nothing while it is not). Given by the race side.
    struct RaceSide {
        std::function<bool()> inRace;
        std::function<std::optional<int>(const VehicleCustomization&)> playerNumber;
    };
    static RaceSide raceSide;
    // The store's sections of a vehicle ID; given by the store's owner. Empty: no sections known.
    static std::function<std::vector<StoreChoice>(int vehicleID)> storeChoices;

    bool b_InitDone = false;
    bool AutoInit = true;
    int VehicleID = 0;
    std::vector<Section> CustomSectionList;

    void Start() override;
    // Every section: resolve it, then push its effect into the car's driving values.
    bool InitCustomPerformance();
    void CustomizeAICar(Section& section, int playerNumber);
    // Puts the store's choices (one per section, in order) on the car.
    void ApplyChoices(const std::vector<StoreChoice>& store, int playerNumber, int players, bool inRaceScene);
    std::vector<TemplateSection> TemplateSections();
    static IVehicleCustomization* Resolve(Engine::SceneObject* objSection);
    static void RegisterOperations();

private:
    Engine::Routine ApplyRoutine();
};

// Lets the store build its sections from the vehicle templates and the spawned vehicles read
// their choices from the store. Called wherever templates are made; a hook already given stays.
void ConnectCustomizationStore();
// The template of a vehicle (the object its `Prefab` names, kept inactive); null when there is none.
Engine::SceneObject* VehicleTemplate(const std::string& prefab);

class VehicleCustomizationReset : public Engine::Component {};
class WheelTag : public Engine::Component {};

} // namespace Arcade

#pragma once
// The customisation page: the garage car's sections (bought levels, body models, colours,
// liveries) opened one at a time, every item previewed on the car, locked items bought with coins,
// and the last owned choice put back when a section or the page is left.
#include <cstdint>
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
}

namespace Arcade {

class ColorPanel;
class CurrentText;
class VehicleCustomization;
class IVehicleCustomization;

class CustomizationManager : public Engine::Component {
public:
    struct TabParams {
        std::string Name;
        Engine::Ref<Engine::SceneObject> CanvasGrp;
        std::vector<Engine::Ref<Engine::SceneObject>> objList; // the tab's widgets, by position
    };
    struct CategoryParams {
        std::string name;
        Engine::Ref<Engine::SceneObject> objButton;
    };
    enum Tab { ValueTab = 0, ModelTab = 1, ColorTab = 2, LiveryTab = 3 };

    Engine::Ref<VehicleCustomization> Vehicle;
    int CurrentSelectedParam = 0;
    int currentItem = 0;
    bool isCategorySelected = false;
    std::string currentCategoryName;
    int KQInputKeyBack = 0;
    bool isBackButtonAllowed = true;
    std::vector<TabParams> TabsList;
    std::vector<CategoryParams> CategoryButtonList;
    Engine::Ref<Engine::SceneObject> grpCategory, txtPerformance, txtKit;
    // The price label and the maximum-level text.
    int priceTextList = 0, priceTextID = 182;
    int maxTextList = 0, maxTextID = 194;

    void OnCreate() override;
    // The back key reaches the page through player 0's input table while the page is enabled.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    bool initCustomizationTabs();
    void InitCategoryButtons();
    void DisplayAValue(const std::string& name);
    void DisplayAModel(const std::string& name);
    void DisplayAColor(const std::string& name);
    void DisplayALivery(const std::string& name);
    void UpdateValue(int index, int i);
    void UpdateModel(int index, int dir);
    void UpdateLivery(int index, int dir);
    void ButtonNewModel(int dir) { UpdateModel(CurrentSelectedParam, dir); }
    void DisplayNewLivery(int dir) { UpdateLivery(CurrentSelectedParam, dir); }
    void UpdateColorPanel(int index);
    void UpdateColor(int colorIndex);
    bool CheckCoins(int customType);
    void UpdateCoins(int customType, int currentSelection);
    // Each buys the shown item only while it is locked and the wallet holds its price.
    void BuyValueItem();
    void BuyModelItem();
    void BuyColorItem();
    void BuyLiveryItem();
    void ResetModelOrColor(int index);
    void PageOutResetColorOrModel();
    void AutoSave();
    void OnGetKeyBackAction();
    void DisplayCustomPartName(int index);
    // A section with a camera position of its own glides the garage's orbit camera there.
    void NewOrbitalPosition(const std::string& name);

    // The text on widget `widget` of tab `tab`; null when there is none.
    CurrentText* TabText(int tab, int widget) const;
    Engine::SceneObject* Widget(int tab, int widget) const;
    // The colour tab's swatch panel (its widget 0); null when the tab has none.
    ColorPanel* Swatches() const;
    static void RegisterOperations();

private:
    void OpenSection(const std::string& name, int tab);
    void ShowTab(int tab);
    void StepItem(int index, int dir, int tab);
    void WriteItemTexts(int index, int tab, int priceWidget, int lockWidget, int counterWidget, int titleWidget);
    IVehicleCustomization* Component(int index) const;
    bool Buyable(int index) const;
    Engine::Routine AutoSaveRoutine();
    Engine::Routine BackTimer();
    void SubscribeBackKey();
    bool autoSaveWaiting_ = false;
    std::uint64_t backKey_ = 0;
    bool started_ = false;
};

// The colour tab's swatches: one copy of the swatch template per colour of the open section.
class ColorPanel : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> ColorSlotRef;
    std::vector<Engine::Ref<Engine::SceneObject>> slotlist;
    // Builds the swatches and selects the one of `currentSelection`.
    void InitColorPanel(const std::vector<Engine::Color>& colors, int currentSelection);
    // Child 1 of swatch `index` (the one carrying its ColorSlot); null outside the list.
    Engine::SceneObject* SwatchButton(int index) const;
};

// On child 1 of a swatch: its colour index and the image tinted with the colour.
class ColorSlot : public Engine::Component {
public:
    int Index = 0;
    Engine::Ref<Engine::Image> Img;
    void OnCreate() override;
    // The swatch's button: previews this colour on the page.
    void ChangeColor();
};

} // namespace Arcade

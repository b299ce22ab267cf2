#pragma once
// The customisation store: for every vehicle of the vehicle data its sections (colours, liveries,
// models, bought levels) with the player's choice and each item's unlocked state, and the part of
// the progression record that carries them. The sections of each vehicle come from its template.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class InfoVehicleCustomization : public Engine::Component {
public:
    enum class OrbitalState { KeepPosition = 0, NewPosition = 1 };
    struct Item {
        bool IsUnlocked = false;
    };
    struct Section {
        std::string Name;
        int TextList = 0;
        int TextID = 0;
        OrbitalState orbitalState = OrbitalState::KeepPosition;
        Engine::Vector3 newCamPosition;
        int CurrentSelection = 0;
        // The last unlocked item shown on the customisation page; -1 until one is.
        int TemporarySelection = -1;
        std::vector<Item> itemList;
    };
    struct CustomizationParams {
        std::string Name;
        std::vector<Section> Vehicle;
    };
    // What a vehicle template lists for one section: its editor choice and its items' prices.
    struct TemplateSection {
        std::string Name;
        int TextList = 0;
        int TextID = 0;
        OrbitalState orbitalState = OrbitalState::KeepPosition;
        Engine::Vector3 newCamPosition;
        int currentSelection = 0;
        std::vector<int> prices;
    };

    static Engine::Ref<InfoVehicleCustomization> instance;
    bool AutoInit = false;
    bool isInitDone = false;
    std::vector<CustomizationParams> CustomizationVehicleList;
    // Per vehicle ID, the sections of its template (empty for a vehicle without one).
    std::vector<std::vector<TemplateSection>> templateSections;
    // The sections of the template a vehicle names (its `Prefab`); nothing when no such template is
    // found, and then what templateSections holds for it stays. Given by the garage side.
    static std::function<std::optional<std::vector<TemplateSection>>(const std::string& prefab)> templateOf;

    void OnCreate() override;
    void Start() override;
    // Rebuilds the store from the vehicle data and the templates, then reads the saved choices
    // (not in mode five).
    bool Init(const std::string& sData);
    // Reads the saved form over the built store: counts and fields beyond what was built are
    // ignored, what the text lacks keeps its built value.
    bool LoadData(const std::string& sData);
    // Vehicle count, then per vehicle its section count followed by its sections (item count,
    // selection, one flag per item), every field followed by "_": "1_2_2_0_T_F_1_0_T_".
    std::string Save() const;
    static bool TrueFalse(const std::string& value) { return value == "T"; }

private:
    void Build();
    // The saved sections of vehicles the store built none for (their template was not found), in
    // the saved form: written back as read, so a scene without the templates does not wipe them.
    std::vector<std::string> unbuiltSaved_;
};

} // namespace Arcade

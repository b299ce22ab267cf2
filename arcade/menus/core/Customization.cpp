/*
 * Keeps each vehicle's customisation sections in memory and turns them to and from one text of
 * fields separated by "_". Init runs Build, which makes the sections from the vehicle data and the
 * templates, and then LoadData lays the saved choices over them, so Build has to come first. Save
 * writes the fields in the order LoadData reads them. Vehicles are matched by their position in
 * carParametersList, and unbuiltSaved_ carries saved sections from LoadData to Save for vehicles
 * that have none built.
 */
#include "arcade/menus/core/Customization.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Records.h"
#include "engine/log/Debug.h"

namespace Arcade {

Engine::Ref<InfoVehicleCustomization> InfoVehicleCustomization::instance;
std::function<std::optional<std::vector<InfoVehicleCustomization::TemplateSection>>(const std::string&)>
    InfoVehicleCustomization::templateOf;

void InfoVehicleCustomization::OnCreate() {
    Engine::MethodRegistry::Register("LoadData", &InfoVehicleCustomization::LoadData);
    ClaimOrRemove(instance, *this);
}

void InfoVehicleCustomization::Start() {
    // A duplicate that lost the claim in OnCreate must not build a store of its own. The empty
    // text leaves the template values standing.
    if (AutoInit && instance.Get() == this) Init("");
}

void InfoVehicleCustomization::Build() {
    isInitDone = false;
    CustomizationVehicleList.clear();
    // Text kept by an earlier load ends here, so a rebuild has to be given the saved text again to
    // keep it.
    unbuiltSaved_.clear();
    const VehicleGlobalData* vehicles = DataRef::instance ? &DataRef::instance->vehicleGlobalData : nullptr;
    if (!vehicles) return;
    if (templateOf)
        for (std::size_t v = 0; v < vehicles->carParametersList.size(); ++v) {
            const std::string& prefab = vehicles->carParametersList[v].Prefab;
            if (prefab.empty()) continue;
            std::optional<std::vector<TemplateSection>> sections = templateOf(prefab);
            if (!sections) continue;
            // Grows only as far as needed: a template for vehicle 3 in an empty list makes slots 0
            // to 3, and the skipped ones stay empty.
            if (templateSections.size() <= v) templateSections.resize(v + 1);
            templateSections[v] = std::move(*sections);
        }
    for (std::size_t v = 0; v < vehicles->carParametersList.size(); ++v) {
        CustomizationParams params;
        params.Name = vehicles->carParametersList[v].name;
        if (v < templateSections.size())
            for (const TemplateSection& t : templateSections[v]) {
                Section s;
                s.Name = t.Name;
                s.TextList = t.TextList;
                s.TextID = t.TextID;
                s.orbitalState = t.orbitalState;
                s.newCamPosition = t.newCamPosition;
                s.CurrentSelection = t.currentSelection;
                // A price of 0 starts the item unlocked: prices 0, 500, 0 give unlocked, locked,
                // unlocked. A saved flag can overwrite this later.
                for (int price : t.prices) s.itemList.push_back({price == 0});
                params.Vehicle.push_back(std::move(s));
            }
        CustomizationVehicleList.push_back(std::move(params));
    }
}

bool InfoVehicleCustomization::Init(const std::string& sData) {
    // Mode five leaves the store and isInitDone as they were and still reports true.
    if (InfoRememberMainMenuSelection::Selection().currentGameMode == 5) return true;
    Build();
    if (!sData.empty()) LoadData(sData);
    isInitDone = true;
    return true;
}

namespace {
// Reads the fields one after another; a missing or damaged field ends the reading.
struct Fields {
    std::vector<std::string> parts;
    std::size_t at = 0;
    bool ok = true;
    bool Int(int& out) {
        // A failure clears ok and leaves the position alone, and every later read then fails at
        // once, so the loops only need to test ok.
        if (!ok || at >= parts.size() || !Records::ParseInt(parts[at], out)) return ok = false;
        ++at;
        return true;
    }
    bool Flag(bool& out) {
        if (!ok || at >= parts.size()) return ok = false;
        out = InfoVehicleCustomization::TrueFalse(parts[at++]);
        return true;
    }
};
} // namespace

bool InfoVehicleCustomization::LoadData(const std::string& sData) {
    Fields f{Records::Split(sData, '_')};
    int vehicles = 0;
    if (!f.Int(vehicles)) {
        Engine::Debug::LogWarning("Customisation: the saved choices cannot be read; the defaults stay");
        return true;
    }
    bool mismatch = vehicles != static_cast<int>(CustomizationVehicleList.size());
    for (int v = 0; v < vehicles && f.ok; ++v) {
        int sections = 0;
        if (!f.Int(sections)) break;
        std::vector<Section>* built = v < static_cast<int>(CustomizationVehicleList.size())
                                          ? &CustomizationVehicleList[static_cast<std::size_t>(v)].Vehicle
                                          : nullptr;
        mismatch |= !built || sections != static_cast<int>(built->size());
        // Remembers the first field after the section count, from which the sections are copied
        // out below.
        const std::size_t from = f.at;
        for (int s = 0; s < sections && f.ok; ++s) {
            int items = 0, selection = 0;
            if (!f.Int(items) || !f.Int(selection)) break;
            // A section without a built counterpart is still read through, because the position
            // has to pass its fields to reach the next vehicle.
            Section* section = built && s < static_cast<int>(built->size()) ? &(*built)[static_cast<std::size_t>(s)] : nullptr;
            mismatch |= !section || items != static_cast<int>(section->itemList.size());
            if (section) {
                section->CurrentSelection = selection;
                // A selection of -1 is stored as the current one but does not replace the last
                // unlocked item shown.
                if (selection != -1) section->TemporarySelection = selection;
            }
            for (int k = 0; k < items && f.ok; ++k) {
                bool unlocked = false;
                if (!f.Flag(unlocked)) break;
                if (section && k < static_cast<int>(section->itemList.size()))
                    section->itemList[static_cast<std::size_t>(k)].IsUnlocked = unlocked;
            }
        }
        // Sections cut short by a bad field are not kept. For a vehicle saved as 1_2_0_T_F_ with
        // nothing built, the count is 1 and the copied fields are 2, 0, T and F, which gives the
        // same text again.
        if (built && built->empty() && sections > 0 && f.ok) {
            if (unbuiltSaved_.size() <= static_cast<std::size_t>(v)) unbuiltSaved_.resize(static_cast<std::size_t>(v) + 1);
            std::string kept = std::to_string(sections) + "_";
            for (std::size_t k = from; k < f.at; ++k) kept += f.parts[k] + "_";
            unbuiltSaved_[static_cast<std::size_t>(v)] = std::move(kept);
        }
    }
    // After a content change the record and the vehicles differ: what matches is kept, the rest
    // keeps its defaults.
    if (!f.ok || mismatch)
        Engine::Debug::LogWarning("Customisation: the saved choices do not match the vehicles; what matches is kept");
    return true;
}

std::string InfoVehicleCustomization::Save() const {
    std::string out = std::to_string(CustomizationVehicleList.size()) + "_";
    for (std::size_t i = 0; i < CustomizationVehicleList.size(); ++i) {
        const CustomizationParams& v = CustomizationVehicleList[i];
        // The kept text begins with its own section count, so it stands for the vehicle's whole
        // entry. Once sections are built for the vehicle, they are written instead.
        if (v.Vehicle.empty() && i < unbuiltSaved_.size() && !unbuiltSaved_[i].empty()) {
            out += unbuiltSaved_[i];
            continue;
        }
        out += std::to_string(v.Vehicle.size()) + "_";
        for (const Section& s : v.Vehicle) {
            out += std::to_string(s.itemList.size()) + "_" + std::to_string(s.CurrentSelection) + "_";
            for (const Item& item : s.itemList) out += item.IsUnlocked ? "T_" : "F_";
        }
    }
    return out;
}

} // namespace Arcade

/*
 * Puts colours, liveries, models and performance levels on a vehicle, section by section, from the
 * store's choices or from a rule for computer-driven cars. Start connects the store hooks and,
 * with AutoInit, runs a routine that finds the player number, fetches the choices and passes them
 * to ApplyChoices. Each section then receives a selection and runs its own process. A selection of
 * 0 or more is an item index, while a negative one is the bitwise complement of a player number
 * and makes the section choose through AICustomChoice. In the other direction, the store reads
 * section names, prices and defaults from the vehicle's template.
 */
#include "arcade/menus/garage/VehicleCustomization.h"

#include "arcade/menus/core/Customization.h"
#include "arcade/menus/core/GameMode.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

// Hooks filled from outside. While inRace is empty, ApplyRoutine treats the vehicle as not being
// in a race.
VehicleCustomization::RaceSide VehicleCustomization::raceSide;
std::function<std::vector<VehicleCustomization::StoreChoice>(int)> VehicleCustomization::storeChoices;

int AICustomChoice(AICustomType type, const std::vector<int>& customList, int selection, int items) {
    // Undoes the coding of CustomizeAICar: a selection of -3 is player 2.
    const int player = ~selection;
    switch (type) {
    case AICustomType::Random:
        // An empty list gives 0, which the callers' range checks then refuse.
        return items > 0 ? Engine::Random::Range(0, items) : 0;
    case AICustomType::Modulo:
        // Player 5 with 4 items gets item 1. The added items and second remainder keep the result
        // in range when the selection was not negative: selection 2 gives player -3, and -3 with 4
        // items gives 1.
        return items > 0 ? ((player % items) + items) % items : 0;
    case AICustomType::CustomList: {
        const int m = static_cast<int>(customList.size());
        // Walks round the list: with entries 3, 0, 2, player 4 lands on position 1 and gets item
        // 0. The entry itself is not checked against the item count here; the callers do that.
        return m > 0 ? customList[static_cast<std::size_t>(((player % m) + m) % m)] : 0;
    }
    case AICustomType::Default:
        break;
    }
    return 0;
}

namespace {
template <typename P>
std::vector<int> Prices(const std::vector<P>& items) {
    std::vector<int> out;
    for (const P& p : items) out.push_back(p.Price);
    return out;
}

template <typename P>
bool Within(const std::vector<P>& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size());
}

// The renderer's own copy of material matID of the part; null when there is none.
std::shared_ptr<Engine::Material> OwnMaterial(const CustomizationPart& part) {
    Engine::SceneObject* obj = part.obj.Get();
    Engine::Renderer* renderer = obj ? obj->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) return nullptr;
    std::vector<std::shared_ptr<Engine::Material>> materials = renderer->GetMaterials();
    return part.matID >= 0 && part.matID < static_cast<int>(materials.size()) ? materials[static_cast<std::size_t>(part.matID)] : nullptr;
}

// The four section types each run this whole table from OnCreate, so the first section created
// already registers the methods of the others. The strings are the lookup names and must stay in
// step with what method lists hold.
void RegisterSections() {
    using R = Engine::MethodRegistry;
    R::Register("ChangeTheMaterialColorAccessLumexMainColor", &VehicleCustomColor::ChangeTheMaterialColorAccessLumexMainColor);
    R::Register("ChangeCarPaintingColor01", &VehicleCustomColor::ChangeCarPaintingColor01);
    R::Register("AICustomizationAccessLumexUnlitMainColorShader", &VehicleCustomColor::AICustomizationAccessLumexUnlitMainColorShader);
    R::Register("AICustomizationCarPaintingColor01", &VehicleCustomColor::AICustomizationCarPaintingColor01);
    R::Register("CustomMethodToChangeMainColor", &VehicleCustomColor::CustomMethodToChangeMainColor);
    R::Register("AICustomMethodToChangeMainColor", &VehicleCustomColor::AICustomMethodToChangeMainColor);
    R::Register("TxtTest", &VehicleCustomColor::TxtTest);
    R::Register("ChangeCarPaintingMaskAndLivery", &VehicleCustomLivery::ChangeCarPaintingMaskAndLivery);
    R::Register("AICustomization", &VehicleCustomLivery::AICustomization);
    R::Register("ChangeTheMaterialColor", &VehicleCustomLivery::ChangeTheMaterialColor);
    R::Register("TxtTest", &VehicleCustomLivery::TxtTest);
    R::Register("AICustomization", &VehicleCustomModels::AICustomization);
    R::Register("TxtTest", &VehicleCustomModels::TxtTest);
    R::Register("UpdateCarControllerMaxSpeed", &VehicleCustomValue::UpdateCarControllerMaxSpeed);
    R::Register("UpdateCarControllerAcceleration", &VehicleCustomValue::UpdateCarControllerAcceleration);
    R::Register("UpdateCarControllerBrakeForce", &VehicleCustomValue::UpdateCarControllerBrakeForce);
    R::Register("TxtTest", &VehicleCustomValue::TxtTest);
    VehicleCustomization::RegisterOperations();
}
} // namespace

// --- colours -----------------------------------------------------------------------------

void VehicleCustomColor::OnCreate() { RegisterSections(); }

std::vector<int> VehicleCustomColor::GetPrice() { return Prices(ColorList); }

// Touches no material itself: it runs the configured method list, and which parts change depends
// on the methods entered there.
void VehicleCustomColor::CustomizationProcess() {
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(ActionCustomizationProcess);
}

// Under the Random rule each call draws anew, so two calls for one selection can differ.
int VehicleCustomColor::ItemFor() const {
    return CurrentSelection < 0 ? AICustomChoice(aiCustomType, aiCustomList, CurrentSelection, static_cast<int>(ColorList.size()))
                                : CurrentSelection;
}

void VehicleCustomColor::Apply(int part, int item, bool livery) {
    // Catches the results AICustomChoice leaves unchecked, such as a custom list entry beyond the
    // colours or item 0 of an empty list. The part then keeps its colour.
    if (!Within(ObjList, part) || !Within(ColorList, item)) return;
    std::shared_ptr<Engine::Material> m = OwnMaterial(ObjList[static_cast<std::size_t>(part)]);
    if (!m) return;
    const Engine::Color c = ColorList[static_cast<std::size_t>(item)].MatColor;
    // A livery paint has its own colour property in the shader; other materials take the colour as
    // their main colour.
    if (livery) m->SetColor("_LiveryMainColor", c);
    else m->SetMainColor(c);
}

void VehicleCustomColor::ChangeTheMaterialColorAccessLumexMainColor() {
    // The item is chosen inside the loop, part by part, so under Random the parts of one car can
    // get different colours.
    for (int i = 0; i < static_cast<int>(ObjList.size()); ++i)
        if (ObjList[static_cast<std::size_t>(i)].obj) Apply(i, ItemFor(), false);
}

void VehicleCustomColor::ChangeCarPaintingColor01() {
    // The same loop for livery paint. Parts without an object are sorted out in Apply, after their
    // item has been chosen.
    for (int i = 0; i < static_cast<int>(ObjList.size()); ++i) Apply(i, ItemFor(), true);
}

// Colours one part by the rule for computer-driven cars, whatever the sign of the selection; i is
// the index in ObjList, not an item.
void VehicleCustomColor::AICustomizationAccessLumexUnlitMainColorShader(int i) {
    Apply(i, AICustomChoice(aiCustomType, aiCustomList, CurrentSelection, static_cast<int>(ColorList.size())), false);
}

void VehicleCustomColor::AICustomizationCarPaintingColor01(int i) {
    Apply(i, AICustomChoice(aiCustomType, aiCustomList, CurrentSelection, static_cast<int>(ColorList.size())), true);
}

// --- liveries ----------------------------------------------------------------------------

void VehicleCustomLivery::OnCreate() { RegisterSections(); }

std::vector<int> VehicleCustomLivery::GetPrice() { return Prices(liveryList); }

std::string VehicleCustomLivery::GetSprite() {
    // A negative selection names a player, not a livery, and gives an empty name.
    return Within(liveryList, CurrentSelection) ? liveryList[static_cast<std::size_t>(CurrentSelection)].Img : std::string();
}

void VehicleCustomLivery::CustomizationProcess() {
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(ActionCustomizationProcess);
}

void VehicleCustomLivery::ChangeCarPaintingMaskAndLivery() {
    for (int i = 0; i < static_cast<int>(ObjList.size()); ++i) {
        // Skipped before the choice, so a missing part uses up no random draw.
        if (!ObjList[static_cast<std::size_t>(i)].obj) continue;
        // A negative selection leaves the choice to the rule, part by part; otherwise all parts
        // get the selected livery.
        if (CurrentSelection < 0) AICustomization(i);
        else ApplyNewLivery(CurrentSelection, i);
    }
}

void VehicleCustomLivery::ApplyNewLivery(int liveryIndex, int i) {
    // Both indexes may come from outside or from a custom list; a bad one leaves the part as it
    // is.
    if (!Within(ObjList, i) || !Within(liveryList, liveryIndex)) return;
    if (std::shared_ptr<Engine::Material> m = OwnMaterial(ObjList[static_cast<std::size_t>(i)]))
        m->SetMainTexture(liveryList[static_cast<std::size_t>(liveryIndex)].liveryTexture);
}

void VehicleCustomLivery::AICustomization(int i) {
    ApplyNewLivery(AICustomChoice(aiCustomType, aiCustomList, CurrentSelection, static_cast<int>(liveryList.size())), i);
}

// --- models ------------------------------------------------------------------------------

void VehicleCustomModels::OnCreate() { RegisterSections(); }

std::vector<int> VehicleCustomModels::GetPrice() { return Prices(ModelsList); }

std::string VehicleCustomModels::GetSprite() {
    return Within(ModelsList, CurrentSelection) ? ModelsList[static_cast<std::size_t>(CurrentSelection)].Img : std::string();
}

// Adds a copy of the model below the pivot and removes nothing, so a pivot that already holds a
// model has to be emptied first, as CustomizationProcess does.
void VehicleCustomModels::PutModel(int pivot, int item) {
    Engine::SceneObject* p = Within(PivotsList, pivot) ? PivotsList[static_cast<std::size_t>(pivot)].Get() : nullptr;
    if (!p || !Within(ModelsList, item)) return;
    const Engine::SceneObject* model = ModelsList[static_cast<std::size_t>(item)].Obj.Get();
    if (!model) return;
    Engine::SceneObject& copy = Engine::Object::Instantiate(*model, p->GetTransform().Position(), p->GetTransform().Rotation(),
                                                           &p->GetTransform());
    // The scale is set after the copy has been placed under the pivot, so it is relative to the
    // pivot.
    copy.GetTransform().SetLocalScale(prefabScale);
}

void VehicleCustomModels::AICustomization(int id) {
    PutModel(id, AICustomChoice(aiCustomType, aiCustomList, CurrentSelection, static_cast<int>(ModelsList.size())));
}

void VehicleCustomModels::CustomizationProcess() {
    for (int i = 0; i < static_cast<int>(PivotsList.size()); ++i) {
        Engine::SceneObject* p = PivotsList[static_cast<std::size_t>(i)].Get();
        if (!p) continue;
        // Detached first, so the pivot holds only the new model even before the old ones go.
        std::vector<Engine::Transform*> old = p->GetTransform().Children();
        // Runs over a copy of the child list, because detaching a child changes the pivot's own
        // list.
        for (Engine::Transform* child : old) {
            child->SetParent(nullptr);
            Engine::Object::Destroy(&child->GetSceneObject());
        }
        // The pivot is empty by now; an item that is out of range or has no model leaves it so.
        if (CurrentSelection < 0) AICustomization(i);
        else PutModel(i, CurrentSelection);
    }
}

// --- bought levels -----------------------------------------------------------------------

void VehicleCustomValue::OnCreate() { RegisterSections(); }

std::vector<int> VehicleCustomValue::GetPrice() { return Prices(ValueList); }

// Adds up the percentages of the levels that count. Known purchases take precedence; without them
// the selection is read as the number of levels bought, from the first upwards.
float VehicleCustomValue::Boost() const {
    float boost = 0.0f;
    if (!levelsBought.empty()) {
        // With percentages 5, 10, 15 and the first and third level bought, the sum is 20. The
        // shorter of the two lists sets the end.
        for (std::size_t k = 0; k < ValueList.size() && k < levelsBought.size(); ++k)
            if (levelsBought[k]) boost += ValueList[k].percentage;
        return boost;
    }
    // With the same percentages a selection of 2 gives 5 + 10 = 15. A negative selection, as
    // computer-driven cars get, gives 0.
    for (int k = 0; k < CurrentSelection && k < static_cast<int>(ValueList.size()); ++k)
        boost += ValueList[static_cast<std::size_t>(k)].percentage;
    return boost;
}

void VehicleCustomValue::InitCustomPerformance() {
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(ActionInitCustomPerformance);
}

ICustomPerformanceCar* VehicleCustomValue::Car() const {
    // The vehicle's root is the section object's grandparent; its car controller lies below it.
    Engine::Transform* parent = GetSceneObject().GetTransform().Parent();
    Engine::Transform* root = parent ? parent->Parent() : nullptr;
    if (!root) return nullptr;
    // The controller is recognised by its interface, not by its class, and the first one found is
    // taken.
    for (Engine::Component* c : root->GetSceneObject().GetComponentsInChildren<Engine::Component>(true))
        if (auto* car = dynamic_cast<ICustomPerformanceCar*>(c)) return car;
    return nullptr;
}

// These three updates pass on the same sum and differ in the car value it goes to. Without a car
// controller nothing happens.
void VehicleCustomValue::UpdateCarControllerMaxSpeed() {
    if (ICustomPerformanceCar* car = Car()) car->VehicleCustomizationUpdateMaxSpeed(Boost());
}

void VehicleCustomValue::UpdateCarControllerAcceleration() {
    if (ICustomPerformanceCar* car = Car()) car->VehicleCustomizationUpdateAcceleration(Boost());
}

void VehicleCustomValue::UpdateCarControllerBrakeForce() {
    if (ICustomPerformanceCar* car = Car()) car->VehicleCustomizationUpdateBrakeForce(Boost());
}

void VehicleCustomValue::TxtTest() { Engine::Debug::Log(Txt); }

// --- the vehicle's sections --------------------------------------------------------------

void VehicleCustomization::RegisterOperations() {
    Engine::MethodRegistry::Register("InitCustomPerformance", &VehicleCustomization::InitCustomPerformance);
}

// Gives the object's first component that implements the section interface, or null when there is
// none.
IVehicleCustomization* VehicleCustomization::Resolve(Engine::SceneObject* objSection) {
    if (!objSection) return nullptr;
    for (Engine::Component* c : objSection->GetComponents<Engine::Component>())
        if (auto* s = dynamic_cast<IVehicleCustomization*>(c)) return s;
    return nullptr;
}

bool VehicleCustomization::InitCustomPerformance() {
    for (Section& s : CustomSectionList) {
        // Looked up again on each run, so a component replaced since the last one is found.
        // Without an object the earlier ISection is kept.
        if (s.ObjSection) s.ISection = Resolve(s.ObjSection.Get());
        if (s.ISection) s.ISection->InitCustomPerformance();
    }
    return true;
}

void VehicleCustomization::CustomizeAICar(Section& section, int playerNumber) {
    if (!section.ISection) return;
    // The complement makes even player 0 negative: 0 becomes -1 and 1 becomes -2. A plain minus
    // sign would leave 0 looking like item 0.
    section.ISection->SetCurrentSelection(~playerNumber);
    section.ISection->CustomizationProcess();
}

// Matches sections and store entries by position, so both lists must have the same order. Needs a
// valid player number; ApplyRoutine waits for it before calling.
void VehicleCustomization::ApplyChoices(const std::vector<StoreChoice>& store, int playerNumber, int players, bool inRaceScene) {
    for (std::size_t k = 0; k < CustomSectionList.size(); ++k) {
        Section& s = CustomSectionList[k];
        if (s.ObjSection) s.ISection = Resolve(s.ObjSection.Get());
        // A store built from other templates than these: sections beyond it keep their look.
        if (!s.ISection || k >= store.size()) continue;
        const StoreChoice& choice = store[k];
        // Numbers from the player count upwards are computer-driven in a race: with 1 player,
        // number 2 gets selection -3. A store section without items is left alone in either case.
        if (choice.unlocked.empty() || (playerNumber >= players && inRaceScene)) {
            if (!choice.unlocked.empty()) CustomizeAICar(s, playerNumber);
        } else if (players == 2 && playerNumber == 1) {
            // The stored choices belong to the first player; with two players the second one's car
            // is dressed by the rule instead, as player 1.
            CustomizeAICar(s, 1);
        } else {
            // Handed over before the process runs, so that a Boost reached from it adds up these
            // purchases and not those of an earlier call.
            if (auto* levels = dynamic_cast<VehicleCustomValue*>(s.ISection)) levels->levelsBought = choice.unlocked;
            s.ISection->SetCurrentSelection(choice.CurrentSelection);
            s.ISection->CustomizationProcess();
        }
    }
    // Also set when sections were skipped: it says that the pass is over, not that something
    // changed.
    b_InitDone = true;
}

// Describes the sections in list order, the order by which ApplyChoices later finds their store
// entries.
std::vector<VehicleCustomization::TemplateSection> VehicleCustomization::TemplateSections() {
    std::vector<TemplateSection> out;
    for (Section& s : CustomSectionList) {
        TemplateSection t{s.Name, s.TextList, s.TextID, s.orbitalState, s.newCamPosition, 0, {}};
        // A section object without a matching component still gets its entry, with selection 0 and
        // no prices, so the positions after it do not shift.
        if (IVehicleCustomization* section = Resolve(s.ObjSection.Get())) {
            t.currentSelection = section->GetCurrentSelection();
            t.prices = section->GetPrice();
        }
        out.push_back(std::move(t));
    }
    return out;
}

Engine::SceneObject* VehicleTemplate(const std::string& prefab) {
    // The template (kept inactive) first; a car of that name in the scene only when there is none.
    Engine::SceneObject* found = nullptr;
    for (VehicleCustomization* c : Engine::Object::FindAllInScene<VehicleCustomization>(true)) {
        // In the scene the customization object must be a direct child of the vehicle's root,
        // whose name is compared. In the template store it may lie deeper.
        Engine::Transform* parent = c->GetSceneObject().GetTransform().Parent();
        if (!parent || parent->GetSceneObject().Name() != prefab) continue;
        // The first match is kept for now, and an inactive one replaces it and ends the search.
        // With an active car found first and the inactive template second, the template is
        // returned.
        if (!found || !parent->GetSceneObject().ActiveInHierarchy()) found = &parent->GetSceneObject();
        if (!parent->GetSceneObject().ActiveInHierarchy()) break;
    }
    // A vehicle described as a template lives in the world's template store.
    if (Engine::World* world = found ? nullptr : Engine::World::Current())
        for (Engine::SceneObject* root : world->TemplateScene().GetRootSceneObjects())
            if (root->Name() == prefab && root->GetComponentInChildren<VehicleCustomization>(true)) return root;
    // Null when neither the scene nor the template store has a vehicle of that name.
    return found;
}

// Links the store and the vehicles in both directions: templateOf describes a vehicle to the
// store, storeChoices brings the choices back. It can be called for each vehicle, because a hook
// that is already set is not replaced.
void ConnectCustomizationStore() {
    using Store = InfoVehicleCustomization;
    // Hooks given by someone else (a test's own store) stay.
    if (!Store::templateOf) Store::templateOf = [](const std::string& prefab) -> std::optional<std::vector<Store::TemplateSection>> {
        Engine::SceneObject* root = VehicleTemplate(prefab);
        VehicleCustomization* found = root ? root->GetComponentInChildren<VehicleCustomization>(true) : nullptr;
        // No value means that there is no such template, which is different from a template with
        // an empty section list.
        if (!found) return std::nullopt;
        std::vector<Store::TemplateSection> out;
        for (const VehicleCustomization::TemplateSection& t : found->TemplateSections())
            out.push_back({t.Name, t.TextList, t.TextID, static_cast<Store::OrbitalState>(t.orbitalState), t.newCamPosition,
                           t.currentSelection, t.prices});
        return out;
    };
    if (!VehicleCustomization::storeChoices) VehicleCustomization::storeChoices = [](int vehicleID) {
        std::vector<VehicleCustomization::StoreChoice> out;
        Store* store = Store::instance.Get();
        // Without a store, or with an ID outside it, the list is empty and ApplyChoices then
        // leaves the sections as they are.
        if (!store || vehicleID < 0 || vehicleID >= static_cast<int>(store->CustomizationVehicleList.size())) return out;
        for (const Store::Section& s : store->CustomizationVehicleList[static_cast<std::size_t>(vehicleID)].Vehicle) {
            VehicleCustomization::StoreChoice choice{s.CurrentSelection, {}};
            // One flag per item, in item order; Boost pairs them with its levels by position.
            for (const Store::Item& item : s.itemList) choice.unlocked.push_back(item.IsUnlocked);
            out.push_back(std::move(choice));
        }
        return out;
    };
}

void VehicleCustomization::Start() {
    // Must come before the routine, which reads storeChoices.
    ConnectCustomizationStore();
    RegisterOperations();
    if (AutoInit) StartRoutine(ApplyRoutine());
}

Engine::Routine VehicleCustomization::ApplyRoutine() {
    // An empty hook counts as not racing; the player number then stays 0 and the vehicle shows the
    // stored choices.
    const bool inRace = raceSide.inRace && raceSide.inRace();
    int playerNumber = 0;
    if (inRace && raceSide.playerNumber) {
        // The hook returns no value until the number is known, so the routine asks once per frame.
        // Going on with 0 would give a computer-driven car the first player's look.
        std::optional<int> ready;
        while (!(ready = raceSide.playerNumber(*this))) co_await Engine::Wait::NextFrame();
        playerNumber = *ready;
    }
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // Read after the wait, so the choices are those in the store when they are applied. Without
    // the hook the list is empty and the sections stay unchanged.
    const std::vector<StoreChoice> store = storeChoices ? storeChoices(VehicleID) : std::vector<StoreChoice>{};
    ApplyChoices(store, playerNumber, players, inRace);
}

} // namespace Arcade

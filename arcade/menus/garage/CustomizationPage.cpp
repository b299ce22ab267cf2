/*
 * Drives the garage page where the player previews and buys parts for the displayed car. Two
 * parallel lists are kept in step by section index: the store's record of selections and unlocked
 * items, and the section components on the vehicle that apply a choice. Opening a category sets
 * CurrentSelectedParam and shows one of four tabs; stepping or picking a colour writes the choice
 * to both lists and redraws the texts. A purchase unlocks the item, takes its price from the
 * wallet and refreshes the tab. Leaving a section puts an unpaid preview back, so a section must
 * be reset before CurrentSelectedParam moves on.
 */
#include "arcade/menus/garage/CustomizationPage.h"

#include <algorithm>
#include <cstdio>

#include "arcade/menus/core/Customization.h"
#include "arcade/menus/pages/BackButton.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

namespace {
void Busy(bool value) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = value;
}

void Show(Engine::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Without an InfoVehicle the garage car counts as car 0.
int GarageCar() { return InfoVehicle::instance ? InfoVehicle::instance->currentVehicleDisplayedInTheGarage : 0; }

// The store's section [garage car][index]; null outside the store.
InfoVehicleCustomization::Section* StoreSection(int index) {
    // The pointer leads into the store's own vector, so writes through it change the record
    // directly. It must not be kept across anything that resizes the lists.
    InfoVehicleCustomization* store = InfoVehicleCustomization::instance.Get();
    const int v = GarageCar();
    if (!store || v < 0 || v >= static_cast<int>(store->CustomizationVehicleList.size())) return nullptr;
    auto& sections = store->CustomizationVehicleList[static_cast<std::size_t>(v)].Vehicle;
    return index >= 0 && index < static_cast<int>(sections.size()) ? &sections[static_cast<std::size_t>(index)] : nullptr;
}

// An item outside the list counts as locked, so it is never recorded as the selection to return
// to.
bool Unlocked(const InfoVehicleCustomization::Section& s, int item) {
    return item >= 0 && item < static_cast<int>(s.itemList.size()) && s.itemList[static_cast<std::size_t>(item)].IsUnlocked;
}

int Coins() { return InfoCoins::instance ? InfoCoins::instance->currentPlayerCoins : 0; }

std::string Number(float value) {
    // Default number format: no trailing zeros.
    char buffer[32];
    // For example 12.50 prints as 12.5 and 10.0 as 10. The format keeps six significant digits,
    // which always fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

void Select(Engine::SceneObject* obj) {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (obj && events) events->SetSelectedSceneObject(obj);
}
} // namespace

void CustomizationManager::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using C = CustomizationManager;
    // The two-argument operations are called by the page itself; method lists reach the rest.
    R::Register("initCustomizationTabs", &C::initCustomizationTabs);
    R::Register("InitCategoryButtons", &C::InitCategoryButtons);
    R::Register("DisplayAValue", &C::DisplayAValue);
    R::Register("DisplayAModel", &C::DisplayAModel);
    R::Register("DisplayAColor", &C::DisplayAColor);
    R::Register("DisplayALivery", &C::DisplayALivery);
    R::Register("ButtonNewModel", &C::ButtonNewModel);
    R::Register("DisplayNewLivery", &C::DisplayNewLivery);
    R::Register("UpdateColorPanel", &C::UpdateColorPanel);
    R::Register("UpdateColor", &C::UpdateColor);
    R::Register("CheckCoins", &C::CheckCoins);
    R::Register("BuyValueItem", &C::BuyValueItem);
    R::Register("BuyModelItem", &C::BuyModelItem);
    R::Register("BuyColorItem", &C::BuyColorItem);
    R::Register("BuyLiveryItem", &C::BuyLiveryItem);
    R::Register("ResetModelOrColor", &C::ResetModelOrColor);
    R::Register("PageOutResetColorOrModel", &C::PageOutResetColorOrModel);
    R::Register("AutoSave", &C::AutoSave);
    R::Register("OnGetKeyBackAction", &C::OnGetKeyBackAction);
    R::Register("DisplayCustomPartName", &C::DisplayCustomPartName);
    R::Register("NewOrbitalPosition", &C::NewOrbitalPosition);
}

void CustomizationManager::OnCreate() {
    RegisterOperations();
    // The back key's condition on the customisation page reads this manager while it lives.
    BackButtonManagerAssistant::customizationBackAllowed = [self = Engine::Ref<CustomizationManager>(this)] {
        return self ? self->isBackButtonAllowed : true;
    };
}

// The first subscription waits for Start: the scene sets the key and may create the input table
// after the page.
void CustomizationManager::OnEnable() {
    // On the first enable started_ is still false and nothing happens; Start then subscribes.
    // Later enables subscribe here, since Start does not run again.
    if (started_) SubscribeBackKey();
}

void CustomizationManager::Start() {
    started_ = true;
    SubscribeBackKey();
}

void CustomizationManager::OnDisable() {
    // Zero means no subscription. Clearing the handle lets the next enable subscribe again, as
    // SubscribeBackKey returns early while it is set.
    if (backKey_) VehicleSide::Get().Unsubscribe(backKey_);
    backKey_ = 0;
}

void CustomizationManager::SubscribeBackKey() {
    if (backKey_) return;
    Engine::Ref<CustomizationManager> self(this);
    // The callback holds a reference and tests it, so a key event that arrives after the manager
    // is gone does nothing.
    backKey_ = VehicleSide::Get().SubscribeKeyReceived(0, KQInputKeyBack, [self] {
        if (self) self->OnGetKeyBackAction();
    });
}

// Tabs and widgets are addressed by position in the lists filled in the scene, so reordering those
// lists changes which element a number in this code reaches. A missing entry gives null, which
// Show, Select and the text helpers accept.
Engine::SceneObject* CustomizationManager::Widget(int tab, int widget) const {
    if (tab < 0 || tab >= static_cast<int>(TabsList.size())) return nullptr;
    const auto& list = TabsList[static_cast<std::size_t>(tab)].objList;
    return widget >= 0 && widget < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(widget)].Get() : nullptr;
}

CurrentText* CustomizationManager::TabText(int tab, int widget) const {
    Engine::SceneObject* obj = Widget(tab, widget);
    return obj ? obj->GetComponentInChildren<CurrentText>(true) : nullptr;
}

// The interface pointer is resolved anew on each call when the section has an object, and stored
// back into the section. Sections without an object return whatever pointer they already hold,
// which may be null, so callers test the result.
IVehicleCustomization* CustomizationManager::Component(int index) const {
    VehicleCustomization* v = Vehicle.Get();
    if (!v || index < 0 || index >= static_cast<int>(v->CustomSectionList.size())) return nullptr;
    auto& s = v->CustomSectionList[static_cast<std::size_t>(index)];
    if (s.ObjSection) s.ISection = VehicleCustomization::Resolve(s.ObjSection.Get());
    return s.ISection;
}

bool CustomizationManager::initCustomizationTabs() {
    // The garage car: the one shown on the turntable, else the template of the car the garage shows.
    Vehicle = Engine::Ref<VehicleCustomization>(Engine::Object::FindInScene<VehicleCustomization>(false));
    if (!Vehicle)
        for (VehicleCustomization* c : Engine::Object::FindAllInScene<VehicleCustomization>(true))
            if (c->VehicleID == GarageCar()) {
                Vehicle = Engine::Ref<VehicleCustomization>(c);
                break;
            }
    // No tab has index -1, so this hides all of them and the page starts on its category buttons.
    ShowTab(-1);
    InitCategoryButtons();
    return true;
}

// Shows a category button when the garage car has a section of that name with at least one item.
// It then shows the two headings according to whether buttons remain visible under them. Nothing
// changes until the store has finished loading its data.
void CustomizationManager::InitCategoryButtons() {
    InfoVehicleCustomization* store = InfoVehicleCustomization::instance.Get();
    if (!store || !store->isInitDone) return;
    for (const CategoryParams& b : CategoryButtonList) {
        bool shown = false;
        // StoreSection returns null past the last section, which ends the loop. It also does so
        // for a car without a record, and then all category buttons are hidden.
        for (int k = 0; StoreSection(k); ++k)
            if (StoreSection(k)->Name == b.name && !StoreSection(k)->itemList.empty()) shown = true;
        Show(b.objButton.Get(), shown);
    }
    Engine::SceneObject* group = grpCategory.Get();
    if (!group) return;
    Engine::Transform& t = group->GetTransform();
    const int count = t.ChildCount();
    // The kit heading splits the group's children in two. With the heading at position 4 of 8
    // children, positions 5 to 7 decide whether it shows, and positions 1 to 3 decide for the
    // performance heading; position 0 counts for neither.
    int kit = 0;
    for (int i = count - 1; i >= 0; --i)
        if (&t.GetChild(i)->GetSceneObject() == txtKit.Get()) {
            kit = i;
            break;
        }
    bool after = false, before = false;
    // This must follow the loop over the category buttons, because it reads the active states that
    // loop has just set.
    for (int i = kit + 1; i < count; ++i) after |= t.GetChild(i)->GetSceneObject().ActiveSelf();
    for (int i = 1; i < kit; ++i) before |= t.GetChild(i)->GetSceneObject().ActiveSelf();
    Show(txtKit.Get(), after);
    Show(txtPerformance.Get(), before);
}

// Makes one tab visible and hides the rest, through both the canvas alpha and the active state.
// Passing -1 hides them all.
void CustomizationManager::ShowTab(int tab) {
    for (int t = 0; t < static_cast<int>(TabsList.size()); ++t) {
        Engine::SceneObject* grp = TabsList[static_cast<std::size_t>(t)].CanvasGrp.Get();
        if (!grp) continue;
        if (auto* group = grp->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(t == tab ? 1.0f : 0.0f);
        grp->SetActive(t == tab);
    }
}

// The common path of the four DisplayA methods. The name is looked up among the vehicle's
// sections, and the index found is used for the store as well, so both lists must keep the same
// order.
void CustomizationManager::OpenSection(const std::string& name, int tab) {
    int k = 0;
    if (VehicleCustomization* v = Vehicle.Get())
        for (int i = 0; i < static_cast<int>(v->CustomSectionList.size()); ++i)
            if (v->CustomSectionList[static_cast<std::size_t>(i)].Name == name) {
                k = i;
                break;
            }
    // Has to run while CurrentSelectedParam still names the section being left; otherwise an
    // unpaid preview there would stay on the car.
    ResetModelOrColor(CurrentSelectedParam);
    // Set before the tab is filled, because UpdateColor, reached through UpdateColorPanel, takes
    // its section from this field and not from an argument.
    CurrentSelectedParam = k;
    ShowTab(tab);
    switch (tab) {
    case ValueTab:
        UpdateValue(k, 0);
        // The buy widget receives the selection only while the last level is still locked, that
        // is, while something is left to buy.
        if (const auto* s = StoreSection(k); s && !s->itemList.empty() && !s->itemList.back().IsUnlocked) Select(Widget(tab, 7));
        break;
    case ModelTab:
        UpdateModel(k, 0);
        Select(Widget(tab, 5));
        break;
    case ColorTab:
        UpdateColorPanel(k);
        break;
    default:
        UpdateLivery(k, 0);
        Select(Widget(tab, 5));
        break;
    }
    currentCategoryName = name;
    isCategorySelected = true;
}

void CustomizationManager::DisplayAValue(const std::string& name) { OpenSection(name, ValueTab); }
void CustomizationManager::DisplayAModel(const std::string& name) { OpenSection(name, ModelTab); }
void CustomizationManager::DisplayAColor(const std::string& name) { OpenSection(name, ColorTab); }
void CustomizationManager::DisplayALivery(const std::string& name) { OpenSection(name, LiveryTab); }

namespace {
void Title(CurrentText* text, const InfoVehicleCustomization::Section& s) {
    if (text) text->NewTextWithSpecificID(s.TextID, s.TextList);
}

void PriceText(CurrentText* text, const CustomizationManager& page, int price) {
    if (text) text->NewTextManageByScript({TextEntry(page.priceTextList, page.priceTextID), TextEntry(std::to_string(price))}, true);
}
} // namespace

// Redraws the tab of a section bought level by level. The second argument is the tab whose widgets
// are written, not a step as in UpdateModel and UpdateLivery. Nothing is selected or bought here.
void CustomizationManager::UpdateValue(int index, int i) {
    const int tab = i;
    InfoVehicleCustomization::Section* s = StoreSection(index);
    auto* levels = dynamic_cast<VehicleCustomValue*>(Component(index));
    if (!s) return;
    const int n = static_cast<int>(s->itemList.size());
    // The recorded selection is clamped before it indexes the percentages and prices, so a record
    // outside the ladder still shows a valid level.
    const int shown = n > 0 ? std::clamp(s->CurrentSelection, 0, n - 1) : 0;
    Title(TabText(tab, 0), *s);
    if (CurrentText* percent = TabText(tab, 1); percent && levels && shown < static_cast<int>(levels->ValueList.size()))
    {
        std::string line(1, '+');
        line.append(Number(levels->ValueList[static_cast<std::size_t>(shown)].percentage)).push_back('%');
        percent->NewTextManageByScript({TextEntry(line)}, false);
    }
    const std::vector<int> prices = levels ? levels->GetPrice() : std::vector<int>{};
    PriceText(TabText(tab, 2), *this, shown < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(shown)] : 0);
    if (CurrentText* counter = TabText(tab, 3))
        counter->NewTextManageByScript({TextEntry(std::to_string(s->CurrentSelection) + "/" + std::to_string(n))}, false);
    // Levels are bought in order, so the last one being unlocked means the whole ladder is owned.
    const bool all = n > 0 && s->itemList.back().IsUnlocked;
    if (Engine::SceneObject* bar = Widget(tab, 4)) {
        auto* rect = bar->GetComponent<Engine::RectTransform>();
        Engine::Transform* parent = bar->GetTransform().Parent();
        auto* full = parent ? parent->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr;
        if (rect && full && n > 0) {
            const Engine::Vector2 size = rect->SizeDelta();
            // The bar grows by one share of its parent's width per level: with a parent 300 wide,
            // four levels and selection 1, it is 75 wide. A complete ladder takes the parent's
            // full width and height.
            const float width = all ? full->SizeDelta().x : full->SizeDelta().x / static_cast<float>(n) * static_cast<float>(s->CurrentSelection);
            rect->SetSizeDelta({width, all ? full->SizeDelta().y : size.y});
        }
    }
    // A complete ladder swaps the percentage, price, counter and widget 5 for the maximum text in
    // widget 6.
    for (int w : {1, 2, 3, 5}) Show(Widget(tab, w), !all);
    Show(Widget(tab, 6), all);
    if (all)
        if (CurrentText* max = TabText(tab, 6)) max->NewTextWithSpecificID(maxTextID, maxTextList);
}

// Writes title, price, counter and lock state for currentItem, which the caller must have set
// first. The widget numbers are arguments because the colour tab is arranged differently from the
// model and livery tabs. A counterWidget of -1 means the tab has no counter.
void CustomizationManager::WriteItemTexts(int index, int tab, int priceWidget, int lockWidget, int counterWidget, int titleWidget) {
    InfoVehicleCustomization::Section* s = StoreSection(index);
    IVehicleCustomization* c = Component(index);
    if (!s || !c) return;
    Title(TabText(tab, titleWidget), *s);
    const std::vector<int> prices = c->GetPrice();
    // An item without a price entry shows 0.
    PriceText(TabText(tab, priceWidget), *this, currentItem >= 0 && currentItem < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(currentItem)] : 0);
    if (counterWidget >= 0)
        if (CurrentText* counter = TabText(tab, counterWidget))
            counter->NewTextManageByScript({TextEntry(std::to_string(currentItem + 1) + "/" + std::to_string(s->itemList.size()))}, false);
    // Lock and price are visible just for an item the player does not own yet. The counter above
    // starts at one, so item 0 of 4 reads 1/4.
    const bool locked = !Unlocked(*s, currentItem);
    Show(Widget(tab, lockWidget), locked);
    Show(Widget(tab, priceWidget), locked);
}

void CustomizationManager::StepItem(int index, int dir, int tab) {
    InfoVehicleCustomization::Section* s = StoreSection(index);
    IVehicleCustomization* c = Component(index);
    if (!s || !c) return;
    const int n = static_cast<int>(s->itemList.size());
    if (n == 0) return;
    // Wraps in both directions. With five items, stepping -1 from item 0 gives -1, then 9 after
    // adding 10, then 4; stepping +1 from item 4 gives 0. The addition is needed because the
    // remainder of a negative number is negative in C++.
    currentItem = ((s->CurrentSelection + dir) % n + 2 * n) % n;
    c->SetCurrentSelection(currentItem);
    // CurrentSelection follows the preview even when the item is locked. TemporarySelection moves
    // only onto unlocked items and so remembers what to return to when the player leaves without
    // buying.
    s->CurrentSelection = currentItem;
    if (Unlocked(*s, currentItem)) s->TemporarySelection = currentItem;
    // Applies the choice to the car, so it must come after SetCurrentSelection.
    c->CustomizationProcess();
    if (Engine::SceneObject* preview = Widget(tab, 2)) Engine::Debug::Log("Customisation: preview " + (c->GetSprite().empty() ? std::string("none") : c->GetSprite()) + " on " + preview->Name());
    WriteItemTexts(index, tab, 4, 3, 6, 0);
}

void CustomizationManager::UpdateModel(int index, int dir) { StepItem(index, dir, ModelTab); }
void CustomizationManager::UpdateLivery(int index, int dir) { StepItem(index, dir, LiveryTab); }

ColorPanel* CustomizationManager::Swatches() const {
    Engine::SceneObject* panel = Widget(ColorTab, 0);
    return panel ? panel->GetComponent<ColorPanel>() : nullptr;
}

// Rebuilds the swatches from the section's colours and then applies the current one. A negative
// selection is treated as colour 0. A section whose component is not a colour section gets an
// empty panel.
void CustomizationManager::UpdateColorPanel(int index) {
    const InfoVehicleCustomization::Section* s = StoreSection(index);
    if (!s) return;
    const int current = std::max(0, s->CurrentSelection);
    if (ColorPanel* panel = Swatches()) {
        std::vector<Engine::Color> colors;
        if (auto* paint = dynamic_cast<VehicleCustomColor*>(Component(index)))
            for (const auto& item : paint->ColorList) colors.push_back(item.MatColor);
        panel->InitColorPanel(colors, current);
    }
    UpdateColor(current);
}

// Previews one colour of the open section, called both by this page and by a clicked swatch. An
// index outside the item list is ignored, and the previous colour stays.
void CustomizationManager::UpdateColor(int colorIndex) {
    InfoVehicleCustomization::Section* s = StoreSection(CurrentSelectedParam);
    IVehicleCustomization* c = Component(CurrentSelectedParam);
    if (!s || !c || colorIndex < 0 || colorIndex >= static_cast<int>(s->itemList.size())) return;
    currentItem = colorIndex;
    c->SetCurrentSelection(colorIndex);
    s->CurrentSelection = colorIndex;
    if (Unlocked(*s, colorIndex)) s->TemporarySelection = colorIndex;
    c->CustomizationProcess();
    WriteItemTexts(CurrentSelectedParam, ColorTab, 2, 3, -1, 1);
}

// Compares the wallet with the price of the open section's current selection. An unknown type, a
// missing section or a missing price counts as price 0. It does not look at ownership; Buyable
// does that before a purchase.
bool CustomizationManager::CheckCoins(int customType) {
    const InfoVehicleCustomization::Section* s = StoreSection(CurrentSelectedParam);
    IVehicleCustomization* c = Component(CurrentSelectedParam);
    int price = 0;
    if (customType >= 0 && customType <= 3 && s && c) {
        const std::vector<int> prices = c->GetPrice();
        if (s->CurrentSelection >= 0 && s->CurrentSelection < static_cast<int>(prices.size()))
            price = prices[static_cast<std::size_t>(s->CurrentSelection)];
    }
    return Coins() >= price;
}

void CustomizationManager::UpdateCoins(int customType, int currentSelection) {
    IVehicleCustomization* c = Component(CurrentSelectedParam);
    int price = 0;
    if (customType >= 0 && customType <= 3 && c) {
        const std::vector<int> prices = c->GetPrice();
        if (currentSelection >= 0 && currentSelection < static_cast<int>(prices.size()))
            price = prices[static_cast<std::size_t>(currentSelection)];
    }
    // The wallet takes a signed change, so a price of 250 is passed as -250. A missing price
    // changes the balance by 0.
    if (InfoCoins::instance) InfoCoins::instance->UpdateCoins(-price);
}

// The gate in front of all four Buy methods. When it returns true, the section and component exist
// and the selection is a valid index into both items and prices, which is why those methods use
// the section pointer without testing it.
bool CustomizationManager::Buyable(int index) const {
    const InfoVehicleCustomization::Section* s = StoreSection(index);
    IVehicleCustomization* c = Component(index);
    if (!s || !c) return false;
    const int item = s->CurrentSelection;
    const std::vector<int> prices = c->GetPrice();
    if (item < 0 || item >= static_cast<int>(s->itemList.size()) || item >= static_cast<int>(prices.size())) return false;
    // Paid once, and only what the wallet holds.
    if (s->itemList[static_cast<std::size_t>(item)].IsUnlocked) {
        Engine::Debug::LogWarning("Customisation: item " + std::to_string(item) + " of " + s->Name + " is already owned");
        return false;
    }
    if (Coins() < prices[static_cast<std::size_t>(item)]) {
        Engine::Debug::LogWarning("Customisation: item " + std::to_string(item) + " of " + s->Name + " costs more than the wallet holds");
        return false;
    }
    return true;
}

void CustomizationManager::BuyValueItem() {
    const int k = CurrentSelectedParam;
    if (!Buyable(k)) return;
    InfoVehicleCustomization::Section* s = StoreSection(k);
    const int n = static_cast<int>(s->itemList.size());
    s->itemList[static_cast<std::size_t>(s->CurrentSelection)].IsUnlocked = true;
    // The level must be charged before the selection advances, because the price is looked up by
    // the index passed here.
    UpdateCoins(0, s->CurrentSelection);
    s->CurrentSelection += 1;
    // With three levels, buying level 2 moves the selection to 3, equal to n, so the focus goes to
    // widget 8. The clamp below then brings the record back to 2.
    if (s->CurrentSelection == n) Select(Widget(ValueTab, 8));
    // The ladder's top stays n - 1 in the record; the levels' flags say what was bought.
    s->CurrentSelection = std::clamp(s->CurrentSelection, 0, n - 1);
    UpdateValue(k, 0);
}

void CustomizationManager::BuyModelItem() {
    const int k = CurrentSelectedParam;
    if (!Buyable(k)) return;
    InfoVehicleCustomization::Section* s = StoreSection(k);
    s->itemList[static_cast<std::size_t>(s->CurrentSelection)].IsUnlocked = true;
    UpdateCoins(1, s->CurrentSelection);
    // A step of 0 re-applies the same item. As it is now unlocked, StepItem records it as the
    // temporary selection, and leaving the page no longer takes it back.
    UpdateModel(k, 0);
    Select(Widget(ModelTab, 5));
}

void CustomizationManager::BuyColorItem() {
    const int k = CurrentSelectedParam;
    if (!Buyable(k)) return;
    InfoVehicleCustomization::Section* s = StoreSection(k);
    s->itemList[static_cast<std::size_t>(s->CurrentSelection)].IsUnlocked = true;
    UpdateCoins(2, s->CurrentSelection);
    // Run after the unlock so that the colour becomes the one to return to. It also sets
    // currentItem, which the search below uses to find the swatch to focus.
    UpdateColor(s->CurrentSelection);
    if (ColorPanel* panel = Swatches())
        for (std::size_t k = 0; k < panel->slotlist.size(); ++k)
            if (Engine::SceneObject* button = panel->SwatchButton(static_cast<int>(k)))
                if (auto* slot = button->GetComponent<ColorSlot>(); slot && slot->Index == currentItem) Select(button);
}

void CustomizationManager::BuyLiveryItem() {
    const int k = CurrentSelectedParam;
    if (!Buyable(k)) return;
    InfoVehicleCustomization::Section* s = StoreSection(k);
    s->itemList[static_cast<std::size_t>(s->CurrentSelection)].IsUnlocked = true;
    UpdateCoins(3, s->CurrentSelection);
    // As with models, the refresh must come after the unlock: it is what makes the bought livery
    // permanent in TemporarySelection and hides its lock and price.
    UpdateLivery(k, 0);
    Select(Widget(LiveryTab, 5));
}

// Puts an unpaid preview back. If item 1 is owned and item 3 was being previewed, the section
// returns to 1 and the car is redrawn. A temporary selection of -1 means there is nothing to
// return to.
void CustomizationManager::ResetModelOrColor(int index) {
    InfoVehicleCustomization::Section* s = StoreSection(index);
    if (!s || s->TemporarySelection == -1 || s->TemporarySelection == s->CurrentSelection) return;
    // A ladder of levels is never previewed, so there is nothing to put back; a loaded record gives
    // it a temporary selection all the same, which would undo the levels bought since.
    IVehicleCustomization* c = Component(index);
    if (dynamic_cast<VehicleCustomValue*>(c)) return;
    // The record is corrected before the component is tested, so the store drops the preview even
    // when the vehicle part is absent.
    s->CurrentSelection = s->TemporarySelection;
    if (!c) return;
    c->SetCurrentSelection(s->TemporarySelection);
    c->CustomizationProcess();
}

void CustomizationManager::PageOutResetColorOrModel() {
    Busy(true);
    ResetModelOrColor(CurrentSelectedParam);
    ShowTab(-1);
    Busy(false);
}

// The save runs as a routine on this component, so StopAllRoutines elsewhere in the class can end
// it early.
void CustomizationManager::AutoSave() { StartRoutine(AutoSaveRoutine()); }

Engine::Routine CustomizationManager::AutoSaveRoutine() {
    Busy(true);
    // Tells OnGetKeyBackAction that the busy flag is held by this routine and must be lowered
    // there if the routine is stopped.
    autoSaveWaiting_ = true;
    if (LoadSavePlayerProgession::instance) LoadSavePlayerProgession::instance->SavePlayerProgression();
    // Waits until the first child of the autosave canvas is inactive. With no canvas or no child
    // there is no indicator to wait for, and the routine goes on.
    co_await Engine::Wait::Until([] {
        CanvasAutoSave* canvas = CanvasAutoSave::instance.Get();
        if (!canvas || canvas->GetTransform().ChildCount() < 1) return true;
        return !canvas->GetTransform().GetChild(0)->GetSceneObject().ActiveSelf();
    });
    autoSaveWaiting_ = false;
    Busy(false);
}

Engine::Routine CustomizationManager::BackTimer() {
    // The back key stays blocked for 0.2 seconds after it closed a category, so the same press
    // does not also leave the page.
    co_await Engine::Wait::Seconds(0.2);
    isBackButtonAllowed = true;
}

// Closes the open category and returns the focus to its button. With no category open it does
// nothing, and the key is left to the page's own back handling.
void CustomizationManager::OnGetKeyBackAction() {
    if (!isCategorySelected) return;
    // Also ends a BackTimer from an earlier press, which could otherwise allow the back key again
    // too soon.
    StopAllRoutines();
    // A save still waiting for its indicator ends here: the menu must not stay held.
    if (autoSaveWaiting_) {
        autoSaveWaiting_ = false;
        Busy(false);
    }
    isBackButtonAllowed = false;
    StartRoutine(BackTimer());
    isCategorySelected = false;
    // Uses CurrentSelectedParam, which still names the section being closed.
    ResetModelOrColor(CurrentSelectedParam);
    ShowTab(-1);
    for (const CategoryParams& b : CategoryButtonList)
        if (b.name == currentCategoryName && b.objButton) {
            Engine::Transform& t = b.objButton->GetTransform();
            // The focus goes to the second child of the button object's first child. Objects built
            // differently leave the selection where it was.
            if (t.ChildCount() > 0 && t.GetChild(0)->ChildCount() > 1) Select(&t.GetChild(0)->GetChild(1)->GetSceneObject());
        }
    currentCategoryName.clear();
}

// Writes a section name to the log, taken from the first vehicle's record whichever car the garage
// shows. An index outside its sections logs nothing.
void CustomizationManager::DisplayCustomPartName(int index) {
    InfoVehicleCustomization* store = InfoVehicleCustomization::instance.Get();
    if (!store || store->CustomizationVehicleList.empty()) return;
    const auto& sections = store->CustomizationVehicleList[0].Vehicle;
    if (index >= 0 && index < static_cast<int>(sections.size())) Engine::Debug::Log(sections[static_cast<std::size_t>(index)].Name);
}

// --- the colour swatches ---------------------------------------------------------------------

Engine::SceneObject* ColorPanel::SwatchButton(int index) const {
    // The clickable button of a swatch is its second child, so the swatch model needs at least two
    // children; otherwise null is returned and the swatch gets neither index nor colour.
    if (index < 0 || index >= static_cast<int>(slotlist.size())) return nullptr;
    Engine::SceneObject* swatch = slotlist[static_cast<std::size_t>(index)].Get();
    if (!swatch || swatch->GetTransform().ChildCount() < 2) return nullptr;
    return &swatch->GetTransform().GetChild(1)->GetSceneObject();
}

void ColorPanel::InitColorPanel(const std::vector<Engine::Color>& colors, int currentSelection) {
    Engine::Transform& panel = GetTransform();
    // On the first call the list is empty, so the children already placed in the panel are taken
    // as old swatches and removed with the rest. They are collected before any is detached,
    // because detaching shifts the child positions.
    if (slotlist.empty())
        for (int i = 0; i < panel.ChildCount(); ++i) slotlist.emplace_back(&panel.GetChild(i)->GetSceneObject());
    // The old swatches leave the panel at once, so that the new ones are its only children.
    for (auto& old : slotlist)
        if (Engine::SceneObject* obj = old.Get()) {
            obj->GetTransform().SetParent(nullptr, false);
            Engine::Object::Destroy(obj);
        }
    slotlist.clear();
    const Engine::SceneObject* model = ColorSlotRef.Get();
    // Without a model the panel stays empty, the old swatches being gone already.
    if (!model) return;
    for (std::size_t k = 0; k < colors.size(); ++k) {
        Engine::SceneObject& swatch = Engine::Object::Instantiate(*model, &panel, false);
        // Copies of an inactive model start inactive, so they are switched on here.
        swatch.SetActive(true);
        slotlist.emplace_back(&swatch);
        Engine::SceneObject* button = SwatchButton(static_cast<int>(k));
        ColorSlot* slot = button ? button->GetComponent<ColorSlot>() : nullptr;
        if (!slot) continue;
        // The index ties the swatch to the item of the same position in the section; ChangeColor
        // passes it on to UpdateColor.
        slot->Index = static_cast<int>(k);
        if (!slot->Img) slot->Img = Engine::Ref<Engine::Image>(button->GetComponent<Engine::Image>());
        if (Engine::Image* img = slot->Img.Get()) img->SetColor(colors[k]);
    }
    Select(SwatchButton(currentSelection));
}

void ColorSlot::OnCreate() { Engine::MethodRegistry::Register("ChangeColor", &ColorSlot::ChangeColor); }

// A swatch holds no reference to the page and looks it up on each click. If no page is found, the
// click does nothing.
void ColorSlot::ChangeColor() {
    if (auto* page = Engine::Object::FindInScene<CustomizationManager>()) page->UpdateColor(Index);
}

// Moves the garage camera for a category. The first section with this name that is marked
// NewPosition supplies the coordinates; if none is, the camera is left alone.
void CustomizationManager::NewOrbitalPosition(const std::string& name) {
    InfoVehicleCustomization* store = InfoVehicleCustomization::instance.Get();
    const int car = GarageCar();
    if (!store || car < 0 || car >= static_cast<int>(store->CustomizationVehicleList.size())) return;
    for (const auto& section : store->CustomizationVehicleList[static_cast<std::size_t>(car)].Vehicle)
        if (section.Name == name && section.orbitalState == InfoVehicleCustomization::OrbitalState::NewPosition) {
            const Engine::Vector3 p = section.newCamPosition;
            VehicleSide::Get().NewOrbitalPosition(p.x, p.y, p.z);
            return;
        }
}

} // namespace Arcade

/*
 * Runs the garage page: browsing the cars by category, swapping the 3D car on the turntable,
 * buying it, and entering or leaving the page. A browse request steps the shared garage position
 * to the next matching car, refreshes the texts, then fires an event that is expected to reach
 * InstantiateNewVehicle, which loads the model. That garage position is a place in the display
 * order, so VehicleAt must turn it into a vehicle index before car data is read. The busy flag and
 * bActionAvailable are taken before the load and given back at the load routine's exits, while the
 * buttons refuse to act in between. Opening the page stores where the player came from, and
 * leaving it reads that back.
 */
#include "arcade/menus/garage/Garage.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/garage/Gauges.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/select/SlideShow.h"
#include "arcade/menus/select/SlideShowAssistants.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Arcade {

Engine::Ref<GarageManager> GarageManager::instance;

namespace {
// A plain flag, not a counter: one Busy(false) releases it however many Busy(true) calls came
// before. Each path that sets it therefore has to end in a release, here or in the routine it
// hands over to.
void Busy(bool value) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = value;
}

InfoVehicle* Vehicles() { return InfoVehicle::instance.Get(); }

// Takes a vehicle index, not a garage position. Out-of-range values give null, including the -1
// that VehicleAt returns, so callers can chain the two and test once. The pointer refers into the
// vehicle list and must not be kept across a change of that list's size.
const VehicleGlobalData::CarParameters* Car(int v) {
    const InfoVehicle* vehicles = Vehicles();
    if (!vehicles || v < 0 || v >= static_cast<int>(vehicles->vehicleParametersInGameList.size())) return nullptr;
    return &vehicles->vehicleParametersInGameList[static_cast<std::size_t>(v)];
}

void Show(Engine::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void TextOf(CurrentText* text, int list, int entry) {
    if (text) text->NewTextWithSpecificID(entry, list);
}

// The vehicle body (the root's child 0) and its rigid body; its child 1, the body part hidden
// while the car settles on the turntable.
Engine::SceneObject* Body(Engine::SceneObject& vehicle) {
    Engine::Transform& t = vehicle.GetTransform();
    return t.ChildCount() > 0 ? &t.GetChild(0)->GetSceneObject() : nullptr;
}

Engine::Rigidbody* BodyOf(Engine::SceneObject& vehicle) {
    Engine::SceneObject* body = Body(vehicle);
    return body ? body->GetComponent<Engine::Rigidbody>() : nullptr;
}

Engine::SceneObject* BodyPart(Engine::SceneObject& vehicle) {
    Engine::SceneObject* body = Body(vehicle);
    return body && body->GetTransform().ChildCount() > 1 ? &body->GetTransform().GetChild(1)->GetSceneObject() : nullptr;
}

// Missing player info counts as an open gate, so the buttons still work in a scene without it; a
// displayed loading canvas closes it in either case.
bool GateOpen() {
    return (!InfoPlayerKQ::instance || InfoPlayerKQ::instance->returnCheckState(0)) && !CanvasLoadingManager::Displayed();
}
} // namespace

// Binds names to methods so that event lists can call them by string. Renaming a method does not
// rename its string, and event data using the old string depends on it. Three components call this
// from OnCreate, so the same names may be registered more than once.
void GarageManager::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("DisplayNewVehicle", &GarageManager::DisplayNewVehicle);
    R::Register("DisplayNewVehicleCategory", &GarageManager::DisplayNewVehicleCategory);
    R::Register("DisplayVehicleCategory", &GarageManager::DisplayVehicleCategory);
    R::Register("DisplayNewVehicleCategoryWithChildID", &GarageManager::DisplayNewVehicleCategoryWithChildID);
    R::Register("UnlockVehicle", &GarageManager::UnlockVehicle);
    R::Register("BuyButtonFeedback", &GarageManager::BuyButtonFeedback);
    R::Register("InstantiateNewVehicle", &GarageManager::InstantiateNewVehicle);
    R::Register("OpenGarage", &GarageManagerAssistant::OpenGarage);
    R::Register("OpenGarageWithSpecificCategory", &GarageManagerAssistant::OpenGarageWithSpecificCategory);
    R::Register("OpenGarageWithSpecificCategoryTrackPage", &GarageManagerAssistant::OpenGarageWithSpecificCategoryTrackPage);
    R::Register("ExitGarage", &GarageManagerAssistant::ExitGarage);
    R::Register("CheckIfConditions", &GarageBuyButtonAssistant::CheckIfConditions);
    R::Register("BuyVehicle", &GarageBuyButtonAssistant::BuyVehicle);
    R::Register("OpenVehicleCustomizationPage", &GarageBuyButtonAssistant::OpenVehicleCustomizationPage);
    R::Register("WrongResult", &GarageBuyButtonAssistant::WrongResult);
}

void GarageManager::OnCreate() {
    RegisterOperations();
    ClaimOrRemove(instance, *this);
}

// The number of places in the display order, which can differ from the number of vehicles when the
// custom list is in use.
int GarageManager::PositionCount() {
    const DataRef* data = DataRef::instance.Get();
    const InfoVehicle* vehicles = Vehicles();
    if (data && data->vehicleGlobalData.OrderUsingCustomList) return static_cast<int>(data->vehicleGlobalData.customList.size());
    return vehicles ? static_cast<int>(vehicles->vehicleParametersInGameList.size()) : 0;
}

// With a custom list of {4, 0, 2}, position 1 gives vehicle 0 and position 3 gives -1. Without the
// custom list, position and vehicle index are the same number. The list's entries are not checked
// against the vehicle list here; Car does that.
int GarageManager::VehicleAt(int position) {
    const DataRef* data = DataRef::instance.Get();
    if (position < 0 || position >= PositionCount()) return -1;
    if (data && data->vehicleGlobalData.OrderUsingCustomList) return data->vehicleGlobalData.customList[static_cast<std::size_t>(position)];
    return position;
}

int GarageManager::GaragePosition() { return Vehicles() ? Vehicles()->currentVehicleDisplayedInTheGarage : 0; }

bool GarageManager::Owned(int vehicle) {
    const auto* car = Car(vehicle);
    return car && car->isUnlocked;
}

// Stopping the earlier routine lets a new press replace a browse still in its one-second wait, so
// quick presses change the texts each time but load the model of the last car alone. The replaced
// routine may leave the busy flag set; the new one sets it again and takes over its release.
void GarageManager::DisplayNewVehicle(int Direction) {
    if (!bActionAvailable) return;
    StopAllRoutines();
    StartRoutine(DisplayNextVehicleRoutine(Direction, 1.0f));
}

// Changes the category and returns to the car last shown in it. Unlike DisplayNewVehicle, it is
// also refused during the wait before a load.
void GarageManager::DisplayNewVehicleCategory(int NewCategory) {
    InfoVehicle* vehicles = Vehicles();
    if (!bActionAvailable || displayVehiclecleThumbnailInProgress || !vehicles) return;
    auto& remembered = vehicles->listSelectedVehiclesInCategory;
    if (remembered.empty()) remembered.assign(1, 0);
    // The last slot is shared by -1 (all categories) and by categories too large for a slot of
    // their own. With four slots, categories 0 to 2 use slots 0 to 2, while -1 and 3 both use slot
    // 3.
    const auto slot = [&](int category) {
        return category < 0 || category >= static_cast<int>(remembered.size()) - 1 ? remembered.size() - 1
                                                                                     : static_cast<std::size_t>(category);
    };
    // Must come before CurrentCategory changes, or the old position would be filed under the new
    // category.
    remembered[slot(CurrentCategory)] = vehicles->currentVehicleDisplayedInTheGarage;
    CurrentCategory = NewCategory;
    const int n = PositionCount();
    // Steps to one place before the remembered car, because the routine started below moves
    // forward by one before it tests anything. With 5 places and 0 remembered, (0 + 10 - 1) % 5 =
    // 4, and the routine's first step lands on 0 again. If that car does not fit the category, the
    // search goes on from there.
    if (n > 0) vehicles->currentVehicleDisplayedInTheGarage = (remembered[slot(NewCategory)] + 2 * n - 1) % n;
    DisplayVehicleCategory();
    StopAllRoutines();
    StartRoutine(DisplayNextVehicleRoutine(1, 0.0f));
}

// Category -1, missing data or a category past the end of the list falls back to the text for all
// categories.
void GarageManager::DisplayVehicleCategory() {
    CurrentText* text = selectedCategory.Get();
    if (!text) return;
    const DataRef* data = DataRef::instance.Get();
    if (CurrentCategory == -1 || !data || CurrentCategory >= static_cast<int>(data->vehicleGlobalData.VehicleCategoryParamsList.size())) {
        TextOf(text, listTextAllCategories, idTextAllCategories);
        return;
    }
    const auto& c = data->vehicleGlobalData.VehicleCategoryParamsList[static_cast<std::size_t>(CurrentCategory)];
    TextOf(text, c.ListID, c.EntryID);
}

// Searches for the next car that fits, shows its texts at once, then waits before asking for the
// model. A dir of 0 tests the current position first and then searches forward.
Engine::Routine GarageManager::DisplayNextVehicleRoutine(int dir, float waitBeforeLoadingNewVehicle) {
    displayVehiclecleThumbnailInProgress = false;
    direction = dir;
    Busy(true);
    InfoVehicle* vehicles = Vehicles();
    const int n = PositionCount();
    const auto acceptable = [this](int position) {
        const auto* car = Car(VehicleAt(position));
        return car && car->bShow && (CurrentCategory == -1 || car->vehicleCategory == CurrentCategory);
    };
    bool found = false;
    if (vehicles && n > 0) {
        // One round at most: a category without a shown vehicle keeps the position.
        const int start = vehicles->currentVehicleDisplayedInTheGarage;
        // A reference to the shared field, so the search moves the garage position itself, and
        // other code can see a rejected place between frames.
        int& position = vehicles->currentVehicleDisplayedInTheGarage;
        // Runs up to n + 1 tries: with dir 0 the first tests the current place, and n steps then
        // go once round the list. With dir 1 or -1, the nth try comes back to the start, so a
        // category whose single car is already shown still finds it.
        for (int tried = 0; tried <= n && !found; ++tried) {
            const int d = tried == 0 ? dir : (dir == 0 ? 1 : dir);
            // In C++ the remainder of a negative number is negative, hence the added 2 * n. From
            // position 0 of 5 with d = -1: -1 % 5 = -1, plus 10 is 9, and 9 % 5 = 4, the last
            // place.
            position = ((position + d) % n + 2 * n) % n;
            found = acceptable(position);
            // Spreads the search over frames, one rejected place per frame.
            if (!found && tried < n) co_await Engine::Wait::NextFrame();
        }
        if (!found) position = start;
    }
    // Missing vehicle data and an empty list end here too, which is why vehicles can be used
    // without a test below.
    if (!found) {
        Engine::Debug::LogWarning("Garage: no shown vehicle of category " + std::to_string(CurrentCategory));
        Busy(false);
        co_return;
    }
    UpdateVehicleInfo(VehicleAt(vehicles->currentVehicleDisplayedInTheGarage));
    // While this is set, buying, opening the customisation page and changing category are refused;
    // stepping to another car stays possible.
    displayVehiclecleThumbnailInProgress = true;
    if (waitBeforeLoadingNewVehicle > 0.0f) co_await Engine::Wait::Seconds(waitBeforeLoadingNewVehicle);
    displayVehiclecleThumbnailInProgress = false;
    if (instantiateNewVehicleEvent.empty()) {
        // No turntable in this scene: the vehicle is shown by its info alone.
        lastVehicleID = VehicleAt(vehicles->currentVehicleDisplayedInTheGarage);
        Busy(false);
        co_return;
    }
    // Cleared before the event, since the load it starts sets it back to true and could be
    // overridden by the reverse order. Neither this flag nor the busy flag is released in this
    // routine after this point, so a non-empty event list has to reach InstantiateNewVehicle.
    bActionAvailable = false;
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(instantiateNewVehicleEvent);
    co_await Engine::Wait::NextFrame();
}

void GarageManager::InstantiateNewVehicle() { StartRoutine(InstantiateNewVehicleRoutine()); }

// The turntable's child 0 is taken to be the shown car, so nothing else may be parented ahead of
// it.
Engine::SceneObject* GarageManager::TurntableVehicle() const {
    const GarageTagPivot* turntable = garageTagPivot.Get();
    return turntable && turntable->GetTransform().ChildCount() > 0 ? &turntable->GetTransform().GetChild(0)->GetSceneObject() : nullptr;
}

// Builds the new car away from the turntable, sets it up, lets it settle, and then removes the old
// one, so the old car object exists until its replacement is ready. The vehicle is chosen once at
// the start; later changes of the garage position do not affect a running load.
Engine::Routine GarageManager::InstantiateNewVehicleRoutine() {
    const int v = VehicleAt(GaragePosition());
    if (!garageTagPivot || !vehicleInstantiatePosition)
        for (GarageTagPivot* p : Engine::Object::FindAllInScene<GarageTagPivot>(true)) {
            // ID 0 is the turntable and ID 3 the place where new cars are created. References
            // already set are kept, and the first match wins.
            if (p->ID == 0 && !garageTagPivot) garageTagPivot = Engine::Ref<GarageTagPivot>(p);
            if (p->ID == 3 && !vehicleInstantiatePosition) vehicleInstantiatePosition = Engine::Ref<GarageTagPivot>(p);
        }
    GarageTagPivot* turntable = garageTagPivot.Get();
    Engine::SceneObject* old = TurntableVehicle();
    const auto* car = Car(v);
    Engine::SceneObject* original = car ? VehicleTemplate(car->Prefab) : nullptr;
    // A car is loaded when it differs from the last one loaded, when a browse step has a direction
    // and a car is present, or when the turntable is empty and the direction is 0. For example,
    // with car 3 present, car 3 requested and direction 0, the car stays as it is.
    const bool swap = (old && direction != 0) || (!old && direction == 0) || lastVehicleID != v;
    // Nothing to load still has to release both flags, because the browse routine left them set.
    if (!turntable || !original || !swap) {
        Busy(false);
        bActionAvailable = true;
        co_return;
    }
    // Direction -1 enters from the front and leaves by the back; other values, 0 included, do the
    // reverse.
    Engine::SceneObject* entry = direction == -1 ? turntable->frontPos.Get() : turntable->backPos.Get();
    Engine::SceneObject* exit = direction == -1 ? turntable->backPos.Get() : turntable->frontPos.Get();
    if (old) {
        if (EnableIsKiniematicWhenNewVehicleSpawned)
            if (Engine::Rigidbody* body = BodyOf(*old)) body->SetIsKinematic(true);
        // The old car is moved aside but stays the turntable's child, which is how it is found
        // again for removal further down.
        if (exit) old->GetTransform().SetPosition(exit->GetTransform().Position());
    }
    Show(objLoadVehicle.Get(), true);
    // Without a creation point, the copy is made under the turntable itself.
    GarageTagPivot* creation = vehicleInstantiatePosition ? vehicleInstantiatePosition.Get() : turntable;
    Engine::SceneObject& created = Engine::Object::Instantiate(*original, &creation->GetTransform());
    // The copy puts the player's choices on itself when it starts; the template does not.
    if (auto* custom = created.GetComponentInChildren<VehicleCustomization>(true)) custom->AutoInit = true;
    created.SetActive(true);
    // Held as a reference that can be tested, since the car may be destroyed during one of the
    // waits below.
    Engine::Ref<Engine::SceneObject> fresh(&created);
    // Called after each wait from here on. If the car has gone, it hides the loading object and
    // releases both flags, so that the page does not stay locked.
    const auto gone = [this, &fresh] {
        if (fresh) return false;
        Show(objLoadVehicle.Get(), false);
        Busy(false);
        bActionAvailable = true;
        return true;
    };
    co_await Engine::Wait::Seconds(duration);
    if (gone()) co_return;
    // The vehicle's own set-up for the garage (its list 1).
    const auto initialised = [&fresh] { return !fresh || VehicleSide::Get().InitVehicle(*fresh, 1, 0, 0); };
    // Asks for the set-up repeatedly until it reports success. The condition is also true once the
    // car is gone; otherwise this wait could never end, and the test after it would not be
    // reached.
    Engine::Wait::Until setUp(initialised);
    co_await setUp;
    if (gone()) co_return;
    // Brought in from the entry side upright, its body part hidden until it has settled.
    if (entry) fresh->GetTransform().SetParent(&entry->GetTransform(), false);
    fresh->GetTransform().SetLocalRotation(Engine::Quaternion::identity);
    Engine::SceneObject* part = BodyPart(*fresh);
    Show(part, false);
    // A world position, so the car stands at the turntable even while its parent is the entry
    // point.
    fresh->GetTransform().SetPosition(turntable->GetTransform().Position());
    // The orbit cameras take the shown car's zoom limits and special positions.
    VehicleSide::Get().InitOrbitalCameras(*fresh);
    co_await Engine::Wait::Seconds(0.1f);
    if (gone()) co_return;
    // Physics takes over here, after the placement, and the following wait gives the body time to
    // come to rest before it is revealed.
    if (Engine::Rigidbody* body = BodyOf(*fresh)) body->SetIsKinematic(false);
    co_await Engine::Wait::Seconds(waitDurationAfterVehicleSpawn);
    if (gone()) co_return;
    Show(objLoadVehicle.Get(), false);
    if (Engine::SceneObject* shown = BodyPart(*fresh)) shown->SetActive(true);
    // The new car can itself be child 0 when it was created under the turntable and no entry point
    // moved it, so it must not be taken for the old one.
    if (Engine::SceneObject* leaving = TurntableVehicle(); leaving && leaving != fresh.Get()) {
        // Detached first so that child 0 is free for the new car even if the destruction completes
        // later.
        leaving->GetTransform().SetParent(nullptr);
        Engine::Object::Destroy(leaving);
    }
    fresh->GetTransform().SetParent(&turntable->GetTransform(), false);
    fresh->GetTransform().SetLocalRotation(Engine::Quaternion::identity);
    if (EnableIsKiniematicWhenNewVehicleSpawned)
        if (Engine::Rigidbody* body = BodyOf(*fresh)) {
            // Holds the car in place and stops it turning about the vertical axis, while vertical
            // movement and tilting stay free.
            body->SetConstraints(Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezePositionZ |
                                 Engine::RigidbodyConstraints::FreezeRotationY);
            body->SetIsKinematic(false);
        }
    // Written after a completed load alone, so a load cut short is not remembered as the shown
    // car.
    lastVehicleID = v;
    Busy(false);
    bActionAvailable = true;
}

// Refreshes the texts, price and lock for a vehicle index. The event fires before the index is
// checked, so its listeners run even for an invalid one.
void GarageManager::UpdateVehicleInfo(int vehicle) {
    {
        // Lives for this block, so it covers the event call and has ended before the texts below
        // are written.
        const GaugeScale::HeldByVehicleEvent held;
        const CallMethods_Pc callMethods;
        callMethods.Call_A_Method(newVechicleEvent);
    }
    const auto* car = Car(vehicle);
    if (!car) return;
    if (CurrentText* name = VehicleName.Get()) name->DisplayTextComponent(&name->GetSceneObject(), car->name, false);
    // Counts with the same filter as the browse search. If the fitting cars stand at positions 1,
    // 4 and 6 and the car at 4 is shown, the text reads 2/3. A car outside the category gives rank
    // 0.
    int total = 0, rank = 0;
    for (int p = 0; p < PositionCount(); ++p) {
        const int id = VehicleAt(p);
        const auto* c = Car(id);
        if (!c || !c->bShow || (CurrentCategory != -1 && c->vehicleCategory != CurrentCategory)) continue;
        ++total;
        // The test for 0 keeps the first place when a custom list names the same vehicle twice.
        if (rank == 0 && id == vehicle) rank = total;
    }
    if (CurrentText* count = HowManyVehicleAvailable.Get())
        count->DisplayTextComponent(&count->GetSceneObject(), std::to_string(rank) + "/" + std::to_string(total), false);
    // A car without a picture leaves the previous thumbnail in place.
    if (!car->img.empty()) thumbnailCar = car->img;
    if (CurrentText* price = VehiclePrice.Get()) price->DisplayTextComponent(&price->GetSceneObject(), FormatCoins(car->cost), false);
    if (!car->isUnlocked) {
        TextOf(txtOwn.Get(), listTextBuy, idTextBuy);
        Show(objLock.Get(), true);
        Show(grpPrice.Get(), true);
    } else {
        Show(objLock.Get(), false);
        Show(grpPrice.Get(), false);
        if (customizationAvailable) TextOf(txtOwn.Get(), listTextCustomize, idTextCustomize);
        else TextOf(txtOwn.Get(), listTextOwn, idTextOwn);
    }
}

// Looks the car up again from the garage position and repeats the price check itself, so callers
// need not have made it.
void GarageManager::UnlockVehicle() {
    InfoVehicle* vehicles = Vehicles();
    const int v = VehicleAt(GaragePosition());
    if (!vehicles || v < 0 || v >= static_cast<int>(vehicles->vehicleParametersInGameList.size())) return;
    auto& car = vehicles->vehicleParametersInGameList[static_cast<std::size_t>(v)];
    // A wallet holding exactly the price is enough: 500 coins buy a car costing 500 and leave 0.
    InfoCoins* coins = InfoCoins::instance.Get();
    // Pays once, and only what the wallet holds.
    if (car.isUnlocked || !coins || coins->currentPlayerCoins < car.cost) {
        Engine::Debug::LogWarning("Garage: " + car.name + (car.isUnlocked ? " is already owned" : " costs more than the wallet holds"));
        return;
    }
    coins->UpdateCoins(-car.cost);
    car.isUnlocked = true;
    Show(grpPrice.Get(), false);
    Show(objLock.Get(), false);
    if (customizationAvailable) TextOf(txtOwn.Get(), listTextCustomize, idTextCustomize);
    else TextOf(txtOwn.Get(), listTextOwn, idTextOwn);
    // Saved last, when the payment and the unlock have both been made, so one save covers the
    // pair.
    if (LoadSavePlayerProgession::instance) LoadSavePlayerProgession::instance->SavePlayerProgression();
}

// Stops a blink already running so that two of them do not toggle the same group. It stops this
// component's other routines as well.
void GarageManager::BuyButtonFeedback(bool state) {
    StopAllRoutines();
    StartRoutine(BuyButtonFeedbackRoutine(state));
}

// The state is whether the car is owned: false shows the message about missing credits, true the
// one about an owned car. With customisation available, an owned car shows no message.
Engine::Routine GarageManager::BuyButtonFeedbackRoutine(bool state) {
    if (!state) TextOf(txtBuyInfo.Get(), listTextNotEnoughCredits, idTextBuyNotEnoughCredits);
    else if (!customizationAvailable) TextOf(txtBuyInfo.Get(), listTextAlredyBought, idTextAlredyBought);
    else co_return;
    Engine::SceneObject* group = grpBuyInfo.Get();
    if (!group) co_return;
    group->SetActive(true);
    // The group starts visible and is toggled five times, going off, on, off, on, off, so it ends
    // hidden after 1.25 seconds. An even count would leave it on screen.
    for (int i = 0; i < 5; ++i) {
        co_await Engine::Wait::Seconds(0.25f);
        // Fetched again after each wait because the group may have been destroyed meanwhile.
        if (Engine::SceneObject* g = grpBuyInfo.Get()) g->SetActive(!g->ActiveSelf());
    }
}

// --- the page's buttons ------------------------------------------------------------------

void GarageManagerAssistant::OnCreate() { GarageManager::RegisterOperations(); }

void GarageManagerAssistant::OpenGarage() {
    GarageManager* garage = GarageManager::instance.Get();
    if (!GateOpen() || !garage || !garage->bActionAvailable) return;
    Busy(true);
    if (CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get()) {
        // Slot 1 holds the garage's way back, so the list needs at least two entries; ExitGarage
        // reads the same slot.
        if (pages->ComeBackFromPageList.size() < 2) pages->ComeBackFromPageList.resize(2);
        Engine::EventSystem* events = Engine::EventSystem::Current();
        pages->ComeBackFromPageList[1].comeBackToPage = pages->currentSelectedPage;
        pages->ComeBackFromPageList[1].selectedButtonWhenBackToPage =
            Engine::Ref<Engine::SceneObject>(events ? events->CurrentSelectedSceneObject() : nullptr);
    }
    // Started after the return page and selected button are stored, since the routine changes the
    // current page.
    StartRoutine(OpenGarageRoutine());
    Busy(false);
}

// Input availability is switched off around the page change and restored straight after it, before
// the first wait.
Engine::Routine GarageManagerAssistant::OpenGarageRoutine() {
    GarageManager* garage = GarageManager::instance.Get();
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = false;
    if (garage) CanvasMainMenuManager::OpenPage(garage->garagePageID);
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = true;
    if (garage) {
        garage->bActionAvailable = true;
        garage->DisplayVehicleCategory();
    }
    co_await Engine::Wait::NextFrame();
}

// Opens the garage with the category and position as they are; OpenGarage repeats the same checks.
void GarageManagerAssistant::OpenGarageWithSpecificCategoryTrackPage() {
    const GarageManager* garage = GarageManager::instance.Get();
    if (!GateOpen() || !garage || !garage->bActionAvailable) return;
    OpenGarage();
}

void GarageManagerAssistant::OpenGarageWithSpecificCategory() {
    GarageManager* garage = GarageManager::instance.Get();
    InfoVehicle* vehicles = Vehicles();
    if (!GateOpen() || !garage || !garage->bActionAvailable || !vehicles) return;
    const int c = GameModeGlobal::instance ? GameModeGlobal::instance->CurrentVehicleCategory : 0;
    // Stops at the first vehicle of the game mode's category. Without a match, the category,
    // position and category strip stay unchanged, and the garage opens anyway.
    for (int v = 0; v < static_cast<int>(vehicles->vehicleParametersInGameList.size()); ++v)
        if (vehicles->vehicleParametersInGameList[static_cast<std::size_t>(v)].vehicleCategory == c) {
            Show(garage->objScrollViewCategory.Get(), false);
            vehicles->currentVehicleDisplayedInTheGarage = v;
            garage->direction = 1;
            garage->CurrentCategory = c;
            break;
        }
    OpenGarage();
}

namespace {
template <typename A>
void ReinitFirst() {
    // The template keyword is required because the type of the expression depends on A. A missing
    // component or slide show is skipped.
    if (auto* a = Engine::Object::FindInScene<A>(true))
        if (auto* show = a->GetSceneObject().template GetComponent<SlideShow>()) show->Init();
}
} // namespace

void GarageManagerAssistant::ExitGarage() {
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if (!pages || pages->ComeBackFromPageList.size() < 2) return;
    Busy(true);
    // Copied, so the page change below cannot alter the values still needed after it.
    const ComeBackFromPage back = pages->ComeBackFromPageList[1];
    Engine::SceneObject* content = pages->Page(pages->currentSelectedPage);
    // The component that leaves a page sits on the parent of the page's content, so it is found
    // through the current page, before that page changes.
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    if (PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr)
        out->DisableCurrentPageAndSelectManualyANewPage(back.comeBackToPage, false, 0.0f, back.selectedButtonWhenBackToPage.Get());
    // These are the page ids the player may return to. Their slide show or car selection has to be
    // set up again after the page change; other pages need nothing more here.
    if (back.comeBackToPage == 20) ReinitFirst<KQAssistantSlideShowCategory>();
    else if (back.comeBackToPage == 16) ReinitFirst<KQAssistantSlideShowChampionship>();
    else if (back.comeBackToPage == 17) ReinitFirst<KQAssistantSlideShowArcadeTT>();
    else if (back.comeBackToPage == 15 && CarSelectionManager::instance) CarSelectionManager::instance->EnterCarSelection();
    // Brings back the category strip that OpenGarageWithSpecificCategory hides.
    if (GarageManager* garage = GarageManager::instance.Get()) Show(garage->objScrollViewCategory.Get(), true);
    Busy(false);
}

// --- the buy button ----------------------------------------------------------------------

void GarageBuyButtonAssistant::OnCreate() { GarageManager::RegisterOperations(); }

// True when the button has something to do. A locked car costing 500 with 300 coins gives false;
// an owned car gives true whenever customisation is available, whatever the wallet holds. A
// missing wallet counts as 0 coins.
bool GarageBuyButtonAssistant::CheckIfConditions() {
    const GarageManager* garage = GarageManager::instance.Get();
    const int v = GarageManager::VehicleAt(GarageManager::GaragePosition());
    const auto* car = Car(v);
    if (!car) return false;
    const int coins = InfoCoins::instance ? InfoCoins::instance->currentPlayerCoins : 0;
    return (coins >= car->cost && !car->isUnlocked) || (garage && garage->customizationAvailable && car->isUnlocked);
}

void GarageBuyButtonAssistant::BuyVehicle() {
    GarageManager* garage = GarageManager::instance.Get();
    // The wait before a load is excluded too: the texts already show the next car then, but its
    // model is not on the turntable yet.
    if (!GateOpen() || !garage || !garage->bActionAvailable || garage->displayVehiclecleThumbnailInProgress) return;
    if (!GarageManager::Owned(GarageManager::VehicleAt(GarageManager::GaragePosition()))) garage->UnlockVehicle();
    Engine::Debug::Log("EEE");
}

void GarageBuyButtonAssistant::OpenVehicleCustomizationPage(int PageNumber) {
    GarageManager* garage = GarageManager::instance.Get();
    if (!GateOpen() || !garage || !garage->bActionAvailable || garage->displayVehiclecleThumbnailInProgress) return;
    if (GarageManager::Owned(GarageManager::VehicleAt(GarageManager::GaragePosition()))) CanvasMainMenuManager::OpenPage(PageNumber);
    Engine::Debug::Log("HHH");
}

// Passes ownership as the feedback state, so a locked car gets the message about missing credits.
void GarageBuyButtonAssistant::WrongResult() {
    if (GarageManager* garage = GarageManager::instance.Get())
        garage->BuyButtonFeedback(GarageManager::Owned(GarageManager::VehicleAt(GarageManager::GaragePosition())));
    Engine::Debug::Log("JJJ");
}

void GarageManager::DisplayNewVehicleCategoryWithChildID(Engine::SceneObject* obj) {
    if (const GarageInitCategoryButton* button = obj ? obj->GetComponent<GarageInitCategoryButton>() : nullptr)
        DisplayNewVehicleCategory(button->category);
}

void GarageInitCategoryButton::Start() {
    CurrentText* text = currentText.Get();
    const DataRef* data = DataRef::instance.Get();
    // A button for category -1 keeps the text it already has, as does one whose category is past
    // the end of the list.
    if (!text || category == -1 || !data || category >= static_cast<int>(data->vehicleGlobalData.VehicleCategoryParamsList.size())) return;
    const auto& c = data->vehicleGlobalData.VehicleCategoryParamsList[static_cast<std::size_t>(category)];
    text->_WhichTextData = c.ListID;
    text->_Entry = c.EntryID;
    text->NewTextWithSpecificID(c.EntryID, c.ListID);
}

// --- the thumbnail strip ------------------------------------------------------------------

void ThumbnailCarSelection::DisplayVehicleSprite(int currentCategory, int currentVehicle) {
    const auto picture = [this](int vehicle) -> std::shared_ptr<const Engine::Sprite> {
        if (vehicle < 0 || vehicle >= static_cast<int>(vehicleThumbnailList.size())) return nullptr;
        return Engine::Sprite::Create(vehicleThumbnailList[static_cast<std::size_t>(vehicle)]);
    };
    const auto image = [this](int k) { return k >= 0 && k < static_cast<int>(carrouselList.size()) ? carrouselList[static_cast<std::size_t>(k)].Get() : nullptr; };
    // Slot 3 is the centre and is updated for every category; the neighbours are filled for -1
    // alone.
    if (Engine::Image* centre = image(3)) centre->SetSprite(picture(currentVehicle));
    if (currentCategory != -1) return;
    const InfoVehicle* info = InfoVehicle::instance.Get();
    const std::vector<int> none;
    // The last entry of the per-category lists serves as the list of all vehicles.
    const std::vector<int>& all = info && !info->vehicleListByCategory.empty() ? info->vehicleListByCategory.back().vehicleList : none;
    const int position = info ? info->currentVehicleDisplayedInTheGarage : 0;
    for (int k : {4, 5, 6, 2, 1, 0}) {
        Engine::Image* im = image(k);
        // Slots 0 to 2 lie before the shown car and 4 to 6 after it. At position 5, slot 0 shows
        // entry 2 and slot 6 shows entry 8.
        const int at = position + (k - 3);
        if (k < 3) Engine::Debug::Log(std::to_string(at));
        if (!im) continue;
        // The strip does not wrap round: at position 0, slots 0 to 2 fall on -3 to -1 and are
        // hidden.
        const bool shown = at >= 0 && at < static_cast<int>(all.size());
        im->SetSprite(shown ? picture(all[static_cast<std::size_t>(at)]) : nullptr);
        im->GetSceneObject().SetActive(shown);
    }
}

} // namespace Arcade

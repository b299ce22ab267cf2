/*
 * Plays a scripted visit to the arcade menu's garage: it boots the menu scene, earns coins,
 * browses and buys a car, repaints and tunes it, saves, then picks that car for one or two
 * players. GarageWalk steps the loop and presses named buttons, while the state sits in the menu's
 * own singletons, which are read back and printed between steps. A button that cannot be pressed
 * ends the run with a non-zero result. Order matters: the coins pay for the purchases, and the car
 * on display after the purchase is the one customised and later looked for in the car selection.
 */
#include "app/lib/ArcadeGarageRun.h"

#include "app/lib/ArcadeMenuWalk.h"

#include <cmath>
#include <functional>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Customization.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/garage/CustomizationPage.h"
#include "arcade/menus/garage/Garage.h"
#include "arcade/menus/garage/Gauges.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"
#include "engine/math/ColorText.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Vantor {
namespace {

constexpr double kFrame = ArcadeMenuWalk::kFrame;

void Say(const std::string& line) { Engine::Debug::Log("[Arcade] " + line); }

// Reads as 0 coins while no InfoCoins exists.
std::string Wallet() {
    return Arcade::FormatCoins(Arcade::InfoCoins::instance ? Arcade::InfoCoins::instance->currentPlayerCoins : 0) + " coins";
}

// A missing label gives an empty string, so a print line loses that part instead of stopping the
// walk.
std::string Shown(const Arcade::CurrentText* t) { return t ? t->Shown() : std::string(); }

class GarageWalk : public ArcadeMenuWalk {
public:
    using ArcadeMenuWalk::ArcadeMenuWalk;

    // The number comes from the menu and the words from the caller, so a page that did not open
    // shows as a mismatch in the log. It prints -1 without a page manager.
    void Page(const std::string& what) {
        const auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
        Say("Page " + std::to_string(pages ? pages->currentSelectedPage : -1) + " (" + what + "); wallet " + Wallet());
    }

};

// The garage car's sections as the store holds them: selection and owned items.
void PrintStore(int vehicle) {
    // The vehicle number indexes the store's list directly; with no store, or a number outside the
    // list, nothing is printed.
    const auto* store = Arcade::InfoVehicleCustomization::instance.Get();
    if (!store || vehicle < 0 || vehicle >= static_cast<int>(store->CustomizationVehicleList.size())) return;
    const auto& v = store->CustomizationVehicleList[static_cast<std::size_t>(vehicle)];
    std::string line = "Customisation of " + v.Name + ":";
    for (const auto& s : v.Vehicle) {
        // Indices of the unlocked items, joined by commas: items 0 and 2 unlocked gives "owned
        // 0,2", and none unlocked leaves the list empty.
        std::string owned;
        for (std::size_t k = 0; k < s.itemList.size(); ++k)
            if (s.itemList[k].IsUnlocked) {
                if (!owned.empty()) owned.push_back(',');
                owned.append(std::to_string(k));
            }
        line += " " + s.Name + " " + std::to_string(s.CurrentSelection) + " (owned " + owned + ")";
    }
    Say(line);
}

} // namespace

// Returns 2 when the scene cannot be built, 1 when a later step fails and 0 at the end. The time
// limit is counted in stepped frames, not wall time: 60 seconds is about 3600 frames, shared by
// all the waits of the walk.
int RunArcadeGarage(const std::string& contentRoot, int players, double timeLimitSeconds) {
    // The framework's vehicles side: the players' input tables, as the game installs them.
    const Arcade::ScopedVehicleSide vehicleSide;
    // Locals go in reverse order, so the walk and the input source are destroyed before the loop
    // they were given, and the vehicles side outlives the loop.
    Engine::MainLoop loop;
    Engine::World& world = loop.GetWorld();
    // The builder below receives the world and not this scene, so the scene is created and made
    // active first.
    Engine::Scene& menu = world.CreateScene("MainMenu", 1);
    world.SetActiveScene(menu);
    const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/MainMenu.json", world);
    if (!built.ok) {
        Engine::Debug::LogError("[Arcade] The main menu could not be built: " + built.error);
        return 2;
    }
    Engine::InputSource input(loop);
    GarageWalk walk(loop, timeLimitSeconds);
    // The instance is tested again on each frame, since it may not exist when the wait starts. The
    // end of the boot is not enough by itself: Settle also waits for the menu gate and for a page
    // switch to finish.
    if (!walk.RunUntil([] { return Arcade::IntroInfo::instance && Arcade::IntroInfo::instance->bootDone; }) || !walk.Settle()) {
        Engine::Debug::LogError("[Arcade] The boot did not reach the main menu in time");
        return 1;
    }
    walk.Page("main menu");

    // Coins first: the coin page's reward, ten times.
    if (!walk.Click("BtnCoins")) return 1;
    for (int i = 0; i < 10; ++i)
        if (!walk.Click("BtnEarn")) return 1;
    walk.Page("coins");
    if (!walk.Click("BtnBackCoins")) return 1;
    // Two players go in by the versus button, any other count by the solo one. The count is then
    // also written into the selection directly.
    if (!walk.Click(players == 2 ? "BtnVersus" : "BtnSolo") || !walk.Click("BtnArcade")) return 1;
    Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;

    // These pointers are looked up once and used until the end of the walk, so the menu scene has
    // to stay loaded throughout.
    auto* garage = Arcade::GarageManager::instance.Get();
    auto* opener = Engine::Object::FindInScene<Arcade::GarageManagerAssistant>(true);
    auto* buy = Engine::Object::FindInScene<Arcade::GarageBuyButtonAssistant>(true);
    auto* page = Engine::Object::FindInScene<Arcade::CustomizationManager>(true);
    auto* vehicles = Arcade::InfoVehicle::instance.Get();
    if (!garage || !opener || !buy || !page || !vehicles) {
        Engine::Debug::LogError("[Arcade] The menu has no garage");
        return 1;
    }
    // The track page's garage button opens the garage on its own page.
    if (!walk.Click("BtnTrackGarage")) return 1;
    walk.Page("garage");
    // Settle knows only the menu gate and page switches. The garage reports its own work through
    // these two flags, so a change of car needs this wait as well.
    const auto idle = [&] {
        return walk.RunUntil([&] { return !Arcade::InfoPlayerKQ::instance->b_IsPageCustomPartInProcess && garage->bActionAvailable; });
    };
    // The price is printed only while the lock object is active. The paint is the main colour of
    // the first material on the first mesh renderer found in the car, as hex digits: pure red
    // reads FF0000.
    const auto printGarage = [&] {
        const bool locked = garage->objLock && garage->objLock->ActiveSelf();
        std::string turntable = "empty";
        if (Engine::SceneObject* shown = garage->TurntableVehicle()) {
            auto* body = shown->GetComponentInChildren<Engine::MeshRenderer>();
            turntable = shown->Name();
            if (body && !body->GetMaterials().empty()) turntable.append(" painted ").append(Engine::ColorText::ToHtmlStringRGB(body->GetMaterials()[0]->GetMainColor()));
        }
        Say("Garage: " + Shown(garage->VehicleName.Get()) + " " + Shown(garage->HowManyVehicleAvailable.Get()) + " [" +
            Shown(garage->txtOwn.Get()) + "]" + (locked ? " price " + Shown(garage->VehiclePrice.Get()) : std::string()) +
            "; turntable " + turntable);
    };
    // The page opens on the car of the garage position, standing on the turntable.
    idle();
    printGarage();
    // Once round the cars, then on to the RX-9, and buy it.
    const auto& cars = vehicles->vehicleParametersInGameList;
    // With 5 cars, steps 0 to 4 go once round without looking at the name; from step 5 the loop
    // stops as soon as the named car is shown. If it never shows, the loop ends after 10 clicks
    // and the walk carries on with the car then on display.
    for (std::size_t step = 0; step < 2 * cars.size(); ++step) {
        if (step >= cars.size() && cars[static_cast<std::size_t>(vehicles->currentVehicleDisplayedInTheGarage)].name == "RX-9") break;
        if (!walk.Click("BtnGarageRight")) return 1;
        idle();
        // Steps at least one more frame after the garage is free, before the labels are read.
        walk.Settle();
        printGarage();
    }
    // The buy button: bought when the coins suffice, else its feedback.
    if (!walk.Click("GarageBuy")) return 1;
    printGarage();
    // The visible feedback group is what tells a refusal from a purchase. A refusal does not end
    // the walk.
    const bool refused = garage->grpBuyInfo && garage->grpBuyInfo->ActiveSelf();
    Say("Garage buy: " + (refused ? Shown(garage->txtBuyInfo.Get()) : std::string("bought")) + "; wallet " + Wallet());
    // Kept now because the browsing below can change the displayed car. The same number indexes
    // the car list and the customisation store, and is compared with the players' selected cars.
    const int car = vehicles->currentVehicleDisplayedInTheGarage;

    // One category on its own and all of them again: the garage comes back to the car last shown.
    for (const char* category : {"BtnGarageCategory1", "BtnGarageAllCategories"}) {
        if (!walk.Click(category)) return 1;
        idle();
        walk.Settle();
        Say("Garage category " + Shown(garage->selectedCategory.Get()));
        printGarage();
    }

    // The customisation page: colour 1, then the next engine level.
    if (!walk.Click("BtnGarageCustomize")) return 1;
    walk.Page("customisation");
    std::string buttons;
    // Only sections whose button is active are listed.
    for (const auto& b : page->CategoryButtonList)
        if (b.objButton && b.objButton->ActiveSelf()) buttons += " " + b.name;
    Say("Customisation sections:" + buttons);
    PrintStore(car);
    // The colour section's swatches, pressed as a player presses them.
    const auto swatches = [&] {
        std::string line = "Customisation swatches:";
        Arcade::ColorPanel* panel = page->Swatches();
        Engine::EventSystem* events = Engine::EventSystem::Current();
        // Without a panel the loop ends at once and only the heading is printed. Slots lacking a
        // button or an image are left out.
        for (std::size_t k = 0; panel && k < panel->slotlist.size(); ++k) {
            Engine::SceneObject* button = panel->SwatchButton(static_cast<int>(k));
            auto* slot = button ? button->GetComponent<Arcade::ColorSlot>() : nullptr;
            if (!slot || !slot->Img) continue;
            line.append(" ").append(std::to_string(slot->Index)).append(":").append(Engine::ColorText::ToHtmlStringRGB(slot->Img->GetColor()));
            if (events && events->CurrentSelectedSceneObject() == button) line.append(" (selected)");
        }
        Say(line);
    };
    // Swatches are reached through the panel by index, not by object name, so Click cannot be
    // used. The handler is called directly and no frame is stepped afterwards; the result tells
    // whether there was a button to press.
    const auto pressSwatch = [&](int k) {
        Arcade::ColorPanel* panel = page->Swatches();
        Engine::SceneObject* button = panel ? panel->SwatchButton(k) : nullptr;
        auto* press = button ? button->GetComponent<Arcade::ButtonCustom>() : nullptr;
        if (press) press->OnClickKQ();
        return press != nullptr;
    };
    if (!walk.Click("BtnColour")) return 1;
    swatches();
    if (!pressSwatch(1)) {
        Engine::Debug::LogError("[Arcade] The colour section has no swatch 1");
        return 1;
    }
    // The numbers after the tab pick widgets within it, and a counter of -1 leaves the counter
    // out. An active price widget means there is still something to pay; otherwise the line says
    // "owned".
    const auto tabLine = [&](int tab, int title, int price, int counter) {
        std::string line = "Customisation ";
        line.append(Shown(page->TabText(tab, title)));
        if (counter >= 0) line.append(" ").append(Shown(page->TabText(tab, counter)));
        Engine::SceneObject* priceObj = page->Widget(tab, price);
        if (priceObj && priceObj->ActiveSelf()) line.append(" ").append(Shown(page->TabText(tab, price)));
        else line.append(" owned");
        Say(line.append("; wallet ").append(Wallet()));
    };
    // Printed on both sides of the buy, so that price and wallet can be compared.
    tabLine(Arcade::CustomizationManager::ColorTab, 1, 2, -1);
    if (!walk.Click("TabColorBuy")) return 1;
    tabLine(Arcade::CustomizationManager::ColorTab, 1, 2, -1);
    if (!walk.Click("BtnEngine")) return 1;
    tabLine(Arcade::CustomizationManager::ValueTab, 0, 2, 3);
    if (!walk.Click("TabValueBuyButton")) return 1;
    tabLine(Arcade::CustomizationManager::ValueTab, 0, 2, 3);
    // A locked colour previewed, then the back key: the section closes and the owned colour returns.
    if (!walk.Click("BtnColour")) return 1;
    // Unlike swatch 1 above, a missing swatch 2 does not end the walk.
    pressSwatch(2);
    swatches();
    printGarage();
    // Each Settle steps at least one frame, so the loop runs with the key down before it is
    // released. Press and release without a frame between them would leave no frame in which the
    // key is held.
    const auto backKey = [&] {
        input.PressKey(Engine::KeyCode::Escape);
        walk.Settle();
        input.ReleaseKey(Engine::KeyCode::Escape);
        walk.Settle();
    };
    backKey();
    Say(std::string("Customisation back key: ") + (page->isCategorySelected ? "the section stays open" : "the section closed"));
    walk.Page("customisation");
    printGarage();
    page->PageOutResetColorOrModel();
    // The page takes the back key again 0.2 s after the key closed a section.
    walk.RunUntil([page] { return page->isBackButtonAllowed; });
    walk.Settle();
    PrintStore(car);
    printGarage();
    Say("Saved customisation: " + Arcade::InfoVehicleCustomization::instance->Save());
    // With no section open the back key leaves the page for the garage, whose own button goes back.
    backKey();
    walk.Page("garage");
    if (!walk.Click("BtnGarageBack")) return 1;
    walk.Page("track");

    // The car selection for the car's category: on from the track page through the category page.
    auto* manager = Engine::Object::FindInScene<Arcade::CarSelectionManager>(true);
    auto* lists = Engine::Object::FindInScene<Arcade::SelectVehicleList>(true);
    if (!manager || !lists) return 1;
    // ToCarPage has to start on the track page, where the garage's back button has just led.
    if (!walk.ToCarPage(cars[static_cast<std::size_t>(car)].vehicleCategory)) return 1;
    walk.Page("car selection");
    // Waits for both choosers, even with one player.
    const auto settle = [&] {
        return walk.RunUntil([&] {
            return manager->carSelectionAssistantP1->bActionAvailable && manager->carSelectionAssistantP2->bActionAvailable;
        });
    };
    // Players count from 1 here.
    const auto printChoice = [&](int player) {
        Arcade::CarSelectionAssistant* a = (player == 1 ? manager->carSelectionAssistantP1 : manager->carSelectionAssistantP2).Get();
        Say("Player " + std::to_string(player) + " car " + Shown(a->VehicleName.Get()) + " " + Shown(a->HowManyVehicleAvailable.Get()));
        // The chooser's gauges, drawn for its car.
        std::string gauges;
        // Gauges are found by the name of their parent bar, such as "CarGaugeSpeedP1" for player
        // 1's speed.
        for (const auto& [name, label] : {std::pair<const char*, const char*>{"Speed", "speed"}, {"Boost", "boost"}, {"Cooldown", "boost cooldown"}}) {
            const std::string bar = std::string("CarGauge") + name + "P" + std::to_string(player);
            for (auto* g : Engine::Object::FindAllInScene<Arcade::GaugeScale>(true))
                if (Engine::Transform* parent = g->GetTransform().Parent(); parent && parent->GetSceneObject().Name() == bar) {
                    // The bar is still filling until t reaches scaleSpeed; reading it earlier
                    // would print a partial share.
                    walk.RunUntil([g] { return g->t >= g->scaleSpeed; });
                    // Rounded to a whole percent, with halves going to the even number by default:
                    // a share of 0.625 is 62.5 and prints as 62.
                    gauges.append(" ").append(label).append(" ").append(std::to_string(static_cast<int>(std::nearbyint(g->BarShare() * 100.0f)))).append("%");
                }
        }
        if (!gauges.empty()) Say("Player " + std::to_string(player) + " gauges:" + gauges);
    };
    for (int p = 1; p <= players; ++p) {
        for (std::size_t step = 0; step < cars.size(); ++step) {
            const auto& chosen = vehicles->listSelectedVehicles;
            // Tested before the click, so a chooser already on the car is not moved. Player p's
            // choice is entry p - 1, and the list may still be too short to hold it.
            if (static_cast<int>(chosen.size()) >= p && chosen[static_cast<std::size_t>(p - 1)] == car) break;
            if (!walk.Click(p == 1 ? "BtnCarP1Right" : "BtnCarP2Right")) return 1;
            settle();
        }
        printChoice(p);
    }
    // Called before the race's id list is read below; each id there indexes the global car
    // parameters.
    lists->SelectVehicleArcadeTimeTrial();
    std::string line = "Race cars:";
    for (int id : Arcade::GameModeGlobal::instance->vehicleIDList)
        line += " " + Arcade::DataRef::instance->vehicleGlobalData.carParametersList[static_cast<std::size_t>(id)].name;
    Say(line);
    Say("Garage walked; wallet " + Wallet());
    return 0;
}

} // namespace Vantor

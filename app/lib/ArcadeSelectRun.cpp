/*
 * Boots the arcade main menu and walks its pages by pressing their buttons by name, logging what
 * each page shows. RunArcadeSelect owns the loop; SelectWalk adds the printing and moving of slide
 * shows to the shared menu walk, which presses the buttons and steps the frames. The steps form
 * one path: each press counts on the page that the ones before it opened, so a press that fails
 * ends the run. Choices pass between pages through the global menu selection and the global game
 * mode, which the run also writes directly.
 */
#include "app/lib/ArcadeSelectRun.h"

#include "app/lib/ArcadeMenuWalk.h"

#include <cmath>
#include <functional>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/garage/Garage.h"
#include "arcade/menus/garage/Gauges.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/select/SlideShow.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/io/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"

namespace Vantor {
namespace {

constexpr double kFrame = ArcadeMenuWalk::kFrame;

void Say(const std::string& line) { Engine::Debug::Log("[Arcade] " + line); }

// Adds slide shows to the menu walk and keeps no state of its own.
class SelectWalk : public ArcadeMenuWalk {
public:
    using ArcadeMenuWalk::ArcadeMenuWalk;


    // Also on a page not shown now.
    static Arcade::SlideShow* Show(const std::string& name) {
        for (auto* show : Engine::Object::FindAllInScene<Arcade::SlideShow>(true))
            if (show->GetSceneObject().Name() == name) return show;
        return nullptr;
    }

    // The counter and every shown card from left to right: picture, name and, when locked, the reason;
    // the selected card in angle brackets.
    static void PrintShow(const std::string& title, Arcade::SlideShow& show) {
        std::string line = title + " " + (show.txtSelectedEntry ? show.txtSelectedEntry->Shown() : std::string()) + ":";
        for (int j = 0; j < static_cast<int>(show.listSquare.size()); ++j) {
            Engine::SceneObject* card = show.listSquare[static_cast<std::size_t>(j)].Get();
            // Position j counts the squares from left to right, while k is the card standing
            // there; texts, pictures and the highlight go by k, the entry number by j.
            const int k = show.CardIdentity(j);
            // The entry is counted from the selected square: with entry 5 selected in square 2,
            // square 0 holds entry 3. With entry 0 selected there, squares 0 and 1 come to -2 and
            // -1 and are left out, as are entries past the last.
            const int e = show.currentSelection + (j - show.whichSelectedInList);
            if (!card || !card->ActiveSelf() || k < 0 || e < 0 || e >= show.howManyEntries) continue;
            const auto& holder = show.objsInSquareList[static_cast<std::size_t>(k)];
            std::string entry = holder.imagesList.empty() || !holder.imagesList[0] ? "" : holder.imagesList[0]->SpriteName();
            if (holder.txtsList.size() > 1 && holder.txtsList[1]) entry += " \"" + holder.txtsList[1]->Shown() + "\"";
            if (auto* lock = card->GetComponentInChildren<Arcade::SlideShowLockInfo>(true); lock && lock->LockShown())
            {
                const std::string sprite = lock->Im_Lock->SpriteName();
                entry += " locked (" + (sprite.empty() ? "" : sprite + ": ") + lock->txtSlideShowLock->Shown() + ")";
            }
            if (auto* medal = card->GetComponentInChildren<Arcade::SlideShowMedal>(true); medal && medal->im)
                entry += " medal " + medal->im->SpriteName();
            line += " " + (k == show.highlightedCard ? "<" + entry + ">" : "[" + entry + "]");
        }
        Say(line);
    }

    // The show's own arrow, pressed.
    bool Move(Arcade::SlideShow& show, bool right) {
        // The arrows are named after their show, so TrackSlideShow is moved by TrackSlideShowRight
        // and TrackSlideShowLeft.
        if (!Click(show.GetSceneObject().Name() + (right ? "Right" : "Left"))) return false;
        // Waits until the show accepts a move again, so that the cards are printed, or moved once
        // more, only after this move is over.
        return RunUntil([&show] { return show.bMoveAvailable; });
    }

};

struct Gauge {
    const char* object;
    const char* label;
};

} // namespace

// Gives 2 when the menu scene cannot be built, 1 when a page, button or object on the way is
// missing or too late, and 0 at the end. The scoped side is declared before the loop, so it is
// still there while the loop is destroyed.
int RunArcadeSelect(const std::string& contentRoot, double timeLimitSeconds) {
    // The framework's vehicles side: the players' input tables load and save through it.
    const Arcade::ScopedVehicleSide vehicleSide;
    Engine::MainLoop loop;
    Engine::World& world = loop.GetWorld();
    Engine::Scene& menu = world.CreateScene("MainMenu", 1);
    world.SetActiveScene(menu);
    const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/MainMenu.json", world);
    if (!built.ok) {
        Engine::Debug::LogError("[Arcade] The main menu could not be built: " + built.error);
        return 2;
    }
    Engine::InputSource input(loop);
    SelectWalk walk(loop, timeLimitSeconds);
    // The instance is tested inside the condition because it may not exist in the first frames;
    // the menu gets to settle only after the boot is done.
    if (!walk.RunUntil([] { return Arcade::IntroInfo::instance && Arcade::IntroInfo::instance->bootDone; }) || !walk.Settle()) {
        Engine::Debug::LogError("[Arcade] The boot did not reach the main menu in time");
        return 1;
    }
    Say("Main menu; wallet " + Arcade::FormatCoins(Arcade::InfoCoins::instance ? Arcade::InfoCoins::instance->currentPlayerCoins : 0) +
        " coins");

    auto* vehicles = Arcade::InfoVehicle::instance.Get();
    if (!walk.Click("BtnSolo") || !walk.Click("BtnArcade") || !vehicles) return 1;
    const int cars = static_cast<int>(vehicles->vehicleParametersInGameList.size());
    // The garage: every car once round, then buying the one shown with too few coins.
    auto* garage = Arcade::GarageManager::instance.Get();
    // Looked up only to learn that the buy button exists; the press later goes by its name.
    auto* buy = Engine::Object::FindInScene<Arcade::GarageBuyButtonAssistant>(true);
    if (!garage || !buy) {
        Engine::Debug::LogError("[Arcade] The menu has no garage");
        return 1;
    }
    const auto shownText = [](const Engine::Ref<Arcade::CurrentText>& t) { return t ? t->Shown() : std::string(); };
    const auto printGarage = [&] {
        const bool locked = garage->objLock && garage->objLock->ActiveSelf();
        Say("Garage: " + shownText(garage->VehicleName) + " " + shownText(garage->HowManyVehicleAvailable) + " [" +
            shownText(garage->txtOwn) + "]" + (locked ? " price " + shownText(garage->VehiclePrice) : std::string()));
    };
    // The garage page's gauges, as each car's info redraws them.
    const Gauge gauges[] = {{"GaugeSpeed", "speed"}, {"GaugeBoost", "boost"}, {"GaugeCooldown", "boost cooldown"}, {"GaugePrice", "price"}};
    // The table is the outer loop, so the scales come in its order, speed first and price last,
    // whatever their order in the scene. A scale is recognised by the name of its parent, and
    // hidden pages are searched too, as the garage is not open yet.
    std::vector<Arcade::GaugeScale*> shown;
    for (const Gauge& g : gauges)
        for (Arcade::GaugeScale* gauge : Engine::Object::FindAllInScene<Arcade::GaugeScale>(true))
            if (Engine::Transform* bar = gauge->GetTransform().Parent(); bar && bar->GetSceneObject().Name() == g.object) shown.push_back(gauge);
    const auto printGauges = [&] {
        // The bars move to their new length over time; a scale is done when t has reached
        // scaleSpeed, and a share read before that would be of a bar still moving.
        walk.RunUntil([&] {
            for (auto* g : shown)
                if (g->t < g->scaleSpeed) return false;
            return true;
        });
        std::string line = "Gauges of " + shownText(garage->VehicleName) + ":";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::string number = shown[i]->txtInfo ? shown[i]->txtInfo->Shown() : std::string();
            // BarShare is a fraction: 0.456 becomes 45.6 and prints as 46%.
            line += " " + std::string(gauges[i].label) + " " + number + " (" +
                    std::to_string(static_cast<int>(std::nearbyint(shown[i]->BarShare() * 100.0f))) + "%)";
        }
        Say(line);
    };
    if (!walk.Click("BtnTrackGarage")) return 1;
    for (int step = 0; step < cars; ++step) {
        if (!walk.Click("BtnGarageRight")) return 1;
        // Both must hold before the car is read: no custom part page in process, and the garage
        // ready for another action.
        walk.RunUntil([&] { return !Arcade::InfoPlayerKQ::instance->b_IsPageCustomPartInProcess && garage->bActionAvailable; });
        walk.Settle();
        printGarage();
        printGauges();
    }
    // The round is over, so this tries to buy the last car printed above. The page's answer and
    // the wallet are logged together, which shows whether coins were taken.
    if (!walk.Click("GarageBuy")) return 1;
    Say("Garage buy: " + shownText(garage->txtBuyInfo) + "; wallet " +
        Arcade::FormatCoins(Arcade::InfoCoins::instance ? Arcade::InfoCoins::instance->currentPlayerCoins : 0) + " coins");
    if (!walk.Click("BtnGarageBack")) return 1;

    // Tracks, then the categories the chosen track allows.
    Arcade::SlideShow* tracks = SelectWalk::Show("TrackSlideShow");
    Arcade::SlideShow* categories = SelectWalk::Show("CategorySlideShow");
    Arcade::SlideShow* championships = SelectWalk::Show("ChampionshipSlideShow");
    if (!tracks || !categories || !championships) {
        Engine::Debug::LogError("[Arcade] The selection pages have no slide shows");
        return 1;
    }
    // The track page laid its show out as it opened; in arcade it offers the difficulty chooser.
    SelectWalk::PrintShow("Tracks", *tracks);
    // Prints the chooser's text beside the number kept in the selection, so that a text and a
    // stored value that disagree show up.
    const auto difficulty = [] {
        Engine::SceneObject* value = Engine::SceneObject::Find("DifficultyValue");
        auto* text = value ? value->GetComponent<Arcade::CurrentText>() : nullptr;
        Say("Difficulty " + (text ? text->Shown() : std::string("-")) + " (" +
            std::to_string(Arcade::InfoRememberMainMenuSelection::Selection().currentDifficulty) + ")");
    };
    difficulty();
    // As many presses right as left, in an order that tries each arrow from the starting value.
    for (const char* press : {"BtnDifficultyRight", "BtnDifficultyLeft", "BtnDifficultyLeft", "BtnDifficultyRight"}) {
        if (!walk.Click(press)) return 1;
        difficulty();
    }
    if (!walk.Move(*tracks, true)) return 1;
    SelectWalk::PrintShow("Tracks", *tracks);
    const auto pickedTrack = [] {
        const auto* g = Arcade::GameModeGlobal::instance.Get();
        std::string allowed;
        for (int c : g->categoryAllowedList) allowed += (allowed.empty() ? "" : ",") + std::to_string(c);
        Say("Track chosen: " + g->currentSelectedTrack + ", categories " + allowed);
    };
    pickedTrack();
    if (!walk.Move(*tracks, false)) return 1;
    SelectWalk::PrintShow("Tracks", *tracks);
    pickedTrack();
    // The track page's way on opens the category page, which lays its show out.
    if (!walk.Click("BtnTrackNext")) return 1;
    SelectWalk::PrintShow("Categories", *categories);
    if (!walk.Move(*categories, true)) return 1;
    SelectWalk::PrintShow("Categories", *categories);
    Say("Category chosen: " + std::to_string(Arcade::GameModeGlobal::instance->CurrentVehicleCategory));
    // Back on the track page, its category steps.
    if (!walk.Click("BtnBackCategory") || !walk.Click("TrackSlideShowNextCategory")) return 1;
    SelectWalk::PrintShow("Tracks of category " + std::to_string(tracks->currentCategory), *tracks);
    if (!walk.Click("TrackSlideShowPreviousCategory")) return 1;
    SelectWalk::PrintShow("Tracks of every category", *tracks);

    // The car selection for the chosen track and category: one player, then two, then the race's cars.
    auto* manager = Engine::Object::FindInScene<Arcade::CarSelectionManager>(true);
    auto* lists = Engine::Object::FindInScene<Arcade::SelectVehicleList>(true);
    if (!manager || !lists) {
        Engine::Debug::LogError("[Arcade] The selection pages have no car selection");
        return 1;
    }
    // The category slide show was moved above and its choice stands here; the car selection starts
    // again from category 0.
    Arcade::GameModeGlobal::instance->CurrentVehicleCategory = 0;
    const auto printChoice = [&](int player) {
        Arcade::CarSelectionAssistant* a = (player == 1 ? manager->carSelectionAssistantP1 : manager->carSelectionAssistantP2).Get();
        Say("Player " + std::to_string(player) + " car " + (a->VehicleName ? a->VehicleName->Shown() : std::string()) + " " +
            (a->HowManyVehicleAvailable ? a->HowManyVehicleAvailable->Shown() : std::string()));
    };
    const auto race = [&] {
        // Called first, so that the ids printed are those the choice leaves in the list; each is
        // an index into carParametersList.
        lists->SelectVehicleArcadeTimeTrial();
        std::string line = "Race cars:";
        for (int id : Arcade::GameModeGlobal::instance->vehicleIDList)
            line += " " + Arcade::DataRef::instance->vehicleGlobalData.carParametersList[static_cast<std::size_t>(id)].name;
        Say(line);
    };
    const auto settleChoosers = [&] {
        return walk.RunUntil([&] {
            return manager->carSelectionAssistantP1->bActionAvailable && manager->carSelectionAssistantP2->bActionAvailable;
        });
    };
    // The car page, from the category page; with two players it opens again for both choosers.
    if (!walk.ToCarPage(0)) return 1;
    settleChoosers();
    printChoice(1);
    if (!walk.Click("BtnCarP1Right")) return 1;
    settleChoosers();
    printChoice(1);
    if (!walk.Click("BtnCarBack") || !walk.Click("BtnBackCategory")) return 1;
    // Set before the car page opens again, since both choosers are wanted on it; set back to 1
    // after the race's cars are printed.
    Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = 2;
    if (!walk.ToCarPage(0)) return 1;
    settleChoosers();
    if (!walk.Click("BtnCarP2Left")) return 1;
    settleChoosers();
    printChoice(1);
    printChoice(2);
    race();
    Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;

    // The championships on the mode page, as the championship mode shows them.
    if (!walk.Click("BtnCarBack") || !walk.Click("BtnBackCategory") || !walk.Click("BtnBackTrack")) return 1;
    // Mode 2 has to stand before Init lays the show out, and 0 is put back once the championships
    // are printed, before the walk leaves for the options.
    Arcade::InfoRememberMainMenuSelection::Selection().currentGameMode = 2;
    championships->Init();
    walk.Settle();
    SelectWalk::PrintShow("Championships", *championships);
    if (!walk.Move(*championships, true)) return 1;
    SelectWalk::PrintShow("Championships", *championships);
    Say("Championship chosen: " + std::to_string(Arcade::GameModeChampionship::instance->currentSelection) + ", category " +
        std::to_string(Arcade::GameModeGlobal::instance->CurrentVehicleCategory));
    Arcade::InfoRememberMainMenuSelection::Selection().currentGameMode = 0;

    // The language chooser on the options page, twice round its languages.
    if (!walk.Click("BtnBackMode") || !walk.Click("BtnOptions")) return 1;
    auto* chooser = Arcade::GOpUIManager::instance.Get();
    if (!chooser) return 1;
    for (int step = 0; step < 2; ++step) {
        if (!walk.Click("BtnLanguageNext")) return 1;
        // The text comes from the chooser and LG from the preferences, so the line shows whether
        // the choice was stored as well as displayed.
        Say("Language " + (chooser->currentText ? chooser->currentText->Shown() : std::string()) + ", saved LG " +
            std::to_string(Engine::Preferences::GetInt("LG")));
    }
    chooser->PreviousLanguage();
    walk.Settle();
    Say("Language back " + (chooser->currentText ? chooser->currentText->Shown() : std::string()) + ", saved LG " +
        std::to_string(Engine::Preferences::GetInt("LG")));
    // The controls page: player one's left key as saved, then a new one pressed for it. The entry is
    // opened by the validation key as a player would; the capture takes the next key; leaving the page
    // saves the tables.
    if (!walk.Click("BtnControls")) return 1;
    Engine::SceneObject* entry = Engine::SceneObject::Find("RemapKeyLeft");
    Engine::SceneObject* label = Engine::SceneObject::Find("RemapKeyLeftLabel");
    auto* events = Engine::EventSystem::Current();
    // Reads the label anew at each call, so the same helper gives the key before and after the
    // change; a dash stands for a missing label.
    const auto binding = [&] {
        auto* text = label ? label->GetComponent<Arcade::CurrentText>() : nullptr;
        return text ? text->Shown() : std::string("-");
    };
    Say("Controls: left is " + binding());
    if (!entry || !events) {
        Engine::Debug::LogError("[Arcade] The controls page has no left key entry");
        return 1;
    }
    // A key of no slot yet: F5, or F6 when F5 already is.
    const Engine::KeyCode next = binding() == "F5" ? Engine::KeyCode::F6 : Engine::KeyCode::F5;
    // The validation key goes to the selected object, so the entry is selected before Return is
    // tapped.
    events->SetSelectedSceneObject(entry);
    // Three frames down and three up, so that press and release fall in different frames and a key
    // is up again before the next goes down.
    const auto tap = [&](Engine::KeyCode key) {
        input.PressKey(key);
        for (int i = 0; i < 3; ++i) loop.Step(kFrame);
        input.ReleaseKey(key);
        for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    };
    tap(Engine::KeyCode::Return);
    tap(next);
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);
    Say("Controls: left is " + binding());
    if (!walk.Click("BtnBackControls")) return 1;
    Say("Selection walked");
    return 0;
}

} // namespace Vantor

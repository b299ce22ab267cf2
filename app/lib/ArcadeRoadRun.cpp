/*
 * Plays the road from boot through the menu pages to a race and back to the menu, pressing buttons
 * by name and logging what a player would read. ArcadeMenuWalk runs the frames on the pages; from
 * the start of the race's loading to the end of its sequence, ArcadeRaceHands goes before each
 * frame. Scenes are built by registered callbacks during a load, and a failed build comes back
 * through one shared error string that the boot and race waits check. The guards in RunArcadeRoad
 * depend on their order of declaration, as they are undone in reverse.
 */
#include "app/lib/ArcadeRoadRun.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/lib/ArcadeMenuWalk.h"
#include "app/lib/ArcadeRaceScene.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/ResultRows.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/core/SceneOpening.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/select/SlideShow.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/ui/Image.h"

namespace Vantor {
namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Arcade] " + line); }

// Accepts a null object, so the result of a search can be handed in directly; no object or no text
// component reads as empty.
std::string Shown(Engine::SceneObject* obj) {
    auto* text = obj ? obj->GetComponent<Arcade::CurrentText>() : nullptr;
    return text ? text->Shown() : std::string();
}

// Logs the current page's number and its texts on one line; without a page manager it logs
// nothing, and a page without content gives the number alone.
void PrintPage() {
    auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
    if (!pages) return;
    std::string line = "Page " + std::to_string(pages->currentSelectedPage) + ":";
    if (Engine::SceneObject* content = pages->Page(pages->currentSelectedPage))
        for (auto* text : content->GetComponentsInChildren<Arcade::CurrentText>(false)) {
            // A list's rows repeat one text: shown once.
            const std::string shown = text->Shown();
            // The brackets make the search below compare whole texts: "1" is looked up as "[1]"
            // and is not mistaken for a part of "[10]".
            std::string item("[");
            item.append(shown).append("]");
            if (shown.empty() || line.find(item) != std::string::npos) continue;
            line.append(" ").append(item);
        }
    Say(line);
}

// The selected card as the player reads it: the counter, the picture and the name.
std::string SelectedCard(const Arcade::SlideShow& show) {
    // Starts with the counter text alone, which is also the whole answer when the highlighted
    // index lies outside the list.
    std::string line = show.txtSelectedEntry ? show.txtSelectedEntry->Shown() : std::string();
    const int k = show.highlightedCard;
    if (k < 0 || k >= static_cast<int>(show.objsInSquareList.size())) return line;
    const auto& holder = show.objsInSquareList[static_cast<std::size_t>(k)];
    if (!holder.imagesList.empty() && holder.imagesList[0]) line += " " + holder.imagesList[0]->SpriteName();
    if (holder.txtsList.size() > 1 && holder.txtsList[1]) line += " \"" + holder.txtsList[1]->Shown() + "\"";
    // The card objects are not in entry order: CardIdentity tells which entry card j stands for,
    // and the one that stands for the highlighted entry is looked up. The first card is the
    // fallback when none matches.
    Engine::SceneObject* card = show.listSquare.empty() ? nullptr : show.listSquare[0].Get();
    for (std::size_t j = 0; j < show.listSquare.size(); ++j)
        if (show.CardIdentity(static_cast<int>(j)) == k) card = show.listSquare[j].Get();
    // The lock is read from the card object found above and not from the entry's texts, so picking
    // the wrong card here would report another entry's lock.
    if (auto* lock = card ? card->GetComponentInChildren<Arcade::SlideShowLockInfo>(true) : nullptr; lock && lock->LockShown())
        line += " locked (" + (lock->txtSlideShowLock ? lock->txtSlideShowLock->Shown() : std::string()) + ")";
    return line;
}

void PrintWallet() {
    Say("Wallet: " + Arcade::FormatCoins(Arcade::InfoCoins::instance ? Arcade::InfoCoins::instance->currentPlayerCoins : 0) + " coins");
}

// Without --verbose the console shows what the player reads (the road's own lines) and the
// warnings and errors; the framework's information messages stay in the log.
class PlayerView : public Engine::ILogSink {
public:
    // Takes over only when the console was on and quiet output is wanted. The destructor uses the
    // same flag, so a console that was already off is not switched on at the end.
    explicit PlayerView(bool verbose) : active_(!verbose && Engine::Debug::IsConsoleEnabled()) {
        if (!active_) return;
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Debug::AddSink(this);
    }
    ~PlayerView() override {
        if (!active_) return;
        // The log holds a pointer to this object, so it has to be taken out before the object is
        // gone.
        Engine::Debug::RemoveSink(this);
        Engine::Debug::SetConsoleEnabled(true);
    }
    PlayerView(const PlayerView&) = delete;
    PlayerView& operator=(const PlayerView&) = delete;
    void Write(const Engine::LogEntry& entry) override {
        if (entry.type == Engine::LogType::Debug) return;
        // The prefix must stand at the very start of the message: "[Arcade] Go" passes, while an
        // information line with another tag is dropped here. Warnings and errors pass whatever
        // their text.
        if (entry.type == Engine::LogType::Info && entry.message.rfind("[Arcade] ", 0) != 0) return;
        const char* tag = entry.type == Engine::LogType::Warning ? "[warning] " : entry.type == Engine::LogType::Error ? "[error] " : "";
        // The road's own lines go to standard output, warnings and errors to standard error with a
        // tag, so the two can be split by a caller.
        std::fprintf(entry.type == Engine::LogType::Info ? stdout : stderr, "%s%s\n", tag, entry.message.c_str());
    }

private:
    bool active_;
};

// A mode other than 1 or 2 is taken as arcade, here and in ModeName.
const char* ModeButton(int mode) { return mode == 1 ? "BtnTimeTrial" : mode == 2 ? "BtnChampionship" : "BtnArcade"; }
const char* ModeName(int mode) { return mode == 1 ? "time trial" : mode == 2 ? "championship" : "arcade"; }

} // namespace

// Answers 2 when the boot does not reach the main menu, 1 when a later step fails and 0 once the
// menu is back. The time limit is not one budget for the whole run: the menu walk is given it, and
// each of the two race waits counts it afresh.
int RunArcadeRoad(const std::string& contentRoot, const ArcadeRoad& road, double timeLimitSeconds) {
    // Declared first and so destroyed last: lines logged while the loop and the scenes are taken
    // down still pass through it.
    const PlayerView view(road.verbose);
    const Arcade::ScopedVehicleSide vehicleSide;
    Engine::MainLoop loop;
    Engine::PhysicsScene::Install(loop);
    Engine::World& world = loop.GetWorld();
    // Declared after the loop, so the links are cleared while the world they point into still
    // stands.
    const ScopedArcadeLinks links;
    // The menu and its tracks in build order; a race scene is the test car, the race ground and
    // the track's own description.
    Engine::ContentSystem content(world);
    content.SetDefaultDelayFrames(4);
    std::string buildError;
    // A callback has no return value to report with, so a failed build is noted in buildError and
    // then thrown. The waits test the string and stop at once instead of running to the time
    // limit.
    content.Registry().RegisterScene("MainMenu", [&buildError, path = contentRoot + "/arcade/MainMenu.json"](Engine::Scene& scene) {
        const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(path, scene);
        if (!built.ok) {
            buildError = built.error;
            throw std::runtime_error(built.error);
        }
    });
    const std::vector<std::string> tracks = {"ArcadeCircuit", "ArcadeSprint", "DesertLoop", "HarbourRun"};
    for (const std::string& track : tracks)
        content.Registry().RegisterScene(track, [&buildError, &world, contentRoot, track](Engine::Scene& scene) {
            if (!BuildArcadeRaceScene(contentRoot, track, scene, buildError)) throw std::runtime_error(buildError);
            // Wired after the build, because the links fit cars to race parts that the build has
            // just put into the scene.
            WireArcadeRace(world);
        });
    Engine::SceneManager sceneManager(world, content);
    Engine::SceneManager::SetCurrent(&sceneManager);
    // The order counts: the road goes back to the menu by number, and number 1 is "MainMenu" as
    // long as "Splash" stands before it.
    Arcade::ArcadeScenes::buildList = {"Splash", "MainMenu", "ArcadeCircuit", "ArcadeSprint", "DesertLoop", "HarbourRun"};
    struct Restore {
        Engine::SceneManager& manager;
        // Runs on each way out of the function, before the manager itself is destroyed, so
        // Current() is not left pointing to a dead object. A manager that someone else has set in
        // the meantime is left alone.
        ~Restore() {
            Arcade::ArcadeScenes::buildList.clear();
            if (Engine::SceneManager::Current() == &manager) Engine::SceneManager::SetCurrent(nullptr);
        }
    } restore{sceneManager};

    ArcadeMenuWalk walk(loop, timeLimitSeconds);
    sceneManager.LoadSceneAsync("MainMenu");
    // The wait ends on a build error as well as on a finished boot, so the error is tested again
    // to tell the two apart before the menu is given time to settle.
    if (!walk.RunUntil([&] { return !buildError.empty() || (Arcade::IntroInfo::instance && Arcade::IntroInfo::instance->bootDone); }) ||
        !buildError.empty() || !walk.Settle()) {
        Engine::Debug::LogError("[Arcade] The boot did not reach the main menu: " + buildError);
        return 2;
    }
    Say("Main menu");
    PrintPage();
    PrintWallet();

    // Solo or versus, then the mode. The track is picked on its slide show: arcade and time trial on
    // the track page the mode opens, a championship (by its first race) on the mode page before the
    // championship page opens.
    if (!walk.Click(road.players == 2 ? "BtnVersus" : "BtnSolo")) return 1;
    auto& selection = Arcade::InfoRememberMainMenuSelection::Selection();
    // Written by hand after the press, so the number of players is the road's own whatever the
    // button left there.
    selection.HowManyPlayer = road.players;
    const Arcade::DataRef* menuData = Arcade::DataRef::instance.Get();
    // Turns a slide show position into the scene it would race. A championship answers with its
    // first race's scene. Positions, cups or tracks out of range give an empty string, which
    // matches no named track.
    const auto sceneAt = [&](int position) -> std::string {
        if (!menuData) return {};
        const auto& trackList = menuData->tracksData.listTrackParams;
        int id = -1;
        if (road.mode == 2) {
            const auto& c = menuData->championshipModeData;
            const int champ = Arcade::TrackIdAt(position, c.bDisplayChampionshipUsingListOrder, c.customChampionshipList);
            if (champ < 0 || champ >= static_cast<int>(c.listOfChampionship.size())) return {};
            const auto& races = c.listOfChampionship[static_cast<std::size_t>(champ)].listTrackParams;
            if (races.empty()) return {};
            id = races.front().TrackID;
        } else {
            const bool listOrder = road.mode == 1 ? menuData->timeTrialModeData.bDisplayTrackUsingTrackListOrder
                                                  : menuData->arcadeModeData.bDisplayTrackUsingTrackListOrder;
            id = Arcade::TrackIdAt(position, listOrder,
                                   road.mode == 1 ? menuData->timeTrialModeData.customTrackList : menuData->arcadeModeData.customTrackList);
        }
        return id >= 0 && id < static_cast<int>(trackList.size()) ? trackList[static_cast<std::size_t>(id)].sceneName : std::string();
    };
    // Steps the named show to the road's track with its arrow buttons. False when the show is
    // missing, is not active or has no entry for the track; the caller then goes on without it.
    const auto pickOnShow = [&](const char* name) {
        Arcade::SlideShow* show = nullptr;
        for (auto* s : Engine::Object::FindAllInScene<Arcade::SlideShow>(true))
            if (s->GetSceneObject().Name() == name) show = s;
        if (!show || !show->GetSceneObject().ActiveInHierarchy()) return false;
        // The page laid the show out when it opened; the player presses its arrows.
        const auto move = [&](bool right) {
            walk.Click(std::string(name) + (right ? "Right" : "Left"));
            // The next press waits until the show accepts a move again; a press during the slide
            // might not count.
            walk.RunUntil([show] { return show->bMoveAvailable; });
        };
        // Goes left to the first entry, then right to the last, and stops as soon as the track is
        // reached. With four entries, a start on 2 and the track on 3, that is two moves left and
        // three right. The counter bounds the presses, so a show that does not move cannot hold
        // the loop.
        for (int k = show->currentSelection; k > 0 && sceneAt(show->currentSelection) != road.track; --k) move(false);
        for (int k = show->currentSelection; k < show->howManyEntries - 1 && sceneAt(show->currentSelection) != road.track; ++k) move(true);
        // Tested again because the loops also end when they run out of entries.
        if (sceneAt(show->currentSelection) != road.track) return false;
        Say("On the slide show: " + SelectedCard(*show));
        return true;
    };
    bool onShow = false;
    // The championship show stands on the mode page, so it is stepped before the mode button is
    // pressed; the track show below opens with the page behind that button.
    if (road.mode == 2) {
        selection.currentGameMode = 2;
        onShow = pickOnShow("ChampionshipSlideShow");
    }
    if (!walk.Click(ModeButton(road.mode))) return 1;
    PrintPage();
    // A locked championship (or one without an owned car of its category) keeps the mode page.
    if (auto* menu = Arcade::CanvasMainMenuManager::instance.Get(); road.mode == 2 && menu && menu->currentSelectedPage != 9) {
        Engine::Debug::LogError("[Arcade] The mode page stays: the championship is locked");
        return 1;
    }
    if (road.mode != 2) onShow = pickOnShow("TrackSlideShow");
    // A lone time-trial player finds the track's leaderboard button where the others choose a difficulty.
    if (Engine::SceneObject* board = Engine::SceneObject::Find("BtnTrackLeaderboard"); road.mode == 1 && board && board->ActiveInHierarchy()) {
        if (!walk.Click("BtnTrackLeaderboard")) return 1;
        PrintPage();
        if (!walk.Click("BtnBackLeaderboard")) return 1;
    }
    if (Arcade::GameModeGlobal* global = Arcade::GameModeGlobal::instance.Get()) {
        // A difference between the show and the game's selection is logged as an error, but the
        // run goes on: the road's track is written into the selection below either way, so the
        // race asked for is the one loaded.
        if (onShow && global->currentSelectedTrack != road.track)
            Engine::Debug::LogError("[Arcade] The slide show shows " + road.track + " but selects " + global->currentSelectedTrack);
        if (!onShow) Say("The slide show holds no " + road.track + "; the test track is loaded by its name");
        if (global->currentSelectedTrack != road.track) global->currentSelectedTrack = road.track;
    }
    Say("Players " + std::to_string(road.players) + ", mode " + ModeName(road.mode) + ", track " + road.track);

    // The cars on the selection page: player 1 steps to car N, player 2 keeps the first.
    // The car page is hidden until it opens: its manager is found in the scene.
    auto* manager = Engine::Object::FindInScene<Arcade::CarSelectionManager>(true);
    auto* lists = Engine::Object::FindInScene<Arcade::SelectVehicleList>(true);
    auto* vehicles = Arcade::InfoVehicle::instance.Get();
    const Arcade::DataRef* data = Arcade::DataRef::instance.Get();
    // The selection page's manager is not required here; without it the road takes the direct way
    // further down, the one the championship uses.
    if (!lists || !vehicles || !data || !Arcade::GameModeGlobal::instance) {
        Engine::Debug::LogError("[Arcade] The menu has no car selection");
        return 1;
    }
    const auto& cars = data->vehicleGlobalData.carParametersList;
    // Tested before the car's category is read from the list; the valid numbers start at 0.
    if (road.car < 0 || road.car >= static_cast<int>(cars.size())) {
        Engine::Debug::LogError("[Arcade] There is no car " + std::to_string(road.car) + " (0 to " + std::to_string(cars.size() - 1) + ")");
        return 1;
    }
    const int category = cars[static_cast<std::size_t>(road.car)].vehicleCategory;
    // Reads the list at the time of the call, so it must be called after the cars have been
    // chosen. An id outside the car list is shown as its number.
    const auto line = [&] {
        std::string l = "Race cars:";
        for (int id : Arcade::GameModeGlobal::instance->vehicleIDList)
            l += " " + (id >= 0 && id < static_cast<int>(cars.size()) ? cars[static_cast<std::size_t>(id)].name : std::to_string(id));
        Say(l);
    };
    // The same loader starts the race on the direct way and brings the menu back at the end, so it
    // has to outlive the change of scenes in between.
    Arcade::SceneLoaderBase* loader = Arcade::SceneLoaderBase::Live();
    if (!loader) {
        Engine::Debug::LogError("[Arcade] The menu has no scene loader");
        return 1;
    }
    if (manager && road.mode != 2) {
        // The track page's way on: the category page, its show stepped to the car's category, then
        // the car page, whose chooser steps to car N and whose start button loads the track.
        if (!walk.ToCarPage(category)) return 1;
        for (auto* show : Engine::Object::FindAllInScene<Arcade::SlideShow>(true))
            if (show->GetSceneObject().Name() == "CategorySlideShow") Say("On the category slide show: " + SelectedCard(*show));
        // Both choosers must be ready, with one player as well as with two, before the next press
        // is made.
        const auto settled = [&] {
            return walk.RunUntil([&] { return manager->carSelectionAssistantP1->bActionAvailable && manager->carSelectionAssistantP2->bActionAvailable; });
        };
        settled();
        PrintPage();
        // Presses the right arrow until player 1 has the car, at most as many times as there are
        // cars, which is enough for one full round. A car that the chooser does not offer is
        // reported below.
        for (std::size_t step = 0; step < cars.size(); ++step) {
            const auto& chosen = vehicles->listSelectedVehicles;
            if (!chosen.empty() && chosen[0] == road.car) break;
            walk.Click("BtnCarP1Right");
            settled();
        }
        if (vehicles->listSelectedVehicles.empty() || vehicles->listSelectedVehicles[0] != road.car) {
            Engine::Debug::LogError("[Arcade] Car " + cars[static_cast<std::size_t>(road.car)].name + " cannot be picked (is it owned?)");
            return 1;
        }
        // The start button builds the race's cars and loads the track.
        Engine::SceneObject* start = Engine::SceneObject::Find("BtnCarStart");
        auto* press = start ? start->GetComponent<Arcade::ButtonCustom>() : nullptr;
        if (!press || !start->ActiveInHierarchy()) {
            Engine::Debug::LogError("[Arcade] There is no button BtnCarStart on the page");
            return 1;
        }
        // Pressed directly, with no frames run here: the frames that load the race are run by the
        // race wait below, with the hands going before them.
        press->OnClickKQ();
        line();
    } else {
        // The championship's pages carry no car selection: the players take car N as it would give it.
        Arcade::GameModeGlobal::instance->CurrentVehicleCategory = category;
        Say("The championship keeps the cars chosen last; player 1 takes " + cars[static_cast<std::size_t>(road.car)].name);
        // Each player gets the same car here, unlike on the car page, where player 2 keeps the
        // first. The list must be filled before the championship's selection is called.
        vehicles->listSelectedVehicles.assign(static_cast<std::size_t>(road.players), road.car);
        lists->SelectVehicleChampionship();
        line();
        loader->LoadSceneWithSceneNameAndSpecificCustomMethodList(road.track, 0, -1);
    }
    ArcadeRaceHands hands;
    // The race's own frames: the hands go before each one.
    const auto race = [&](const std::function<bool()>& done) {
        // Counted anew at each call, so loading the scene and running the race have the full time
        // limit each.
        long frames = static_cast<long>(timeLimitSeconds / ArcadeMenuWalk::kFrame);
        while (!done()) {
            // A build error ends the wait at once, since the scene it waits for will not come.
            if (frames-- <= 0 || !buildError.empty()) return false;
            // The hands must go before the step, so that the frame sees their input and the
            // modules they have set up.
            hands.BeforeFrame(world);
            loop.Step(ArcadeMenuWalk::kFrame);
        }
        return true;
    };
    // The name alone is not enough: the lines below use the lap counter without a further test, so
    // the wait includes its instance.
    if (!race([&] { return world.ActiveScene().Name() == road.track && Arcade::LapCounterAndPosition::instance; })) {
        Engine::Debug::LogError("[Arcade] The race scene did not load: " + buildError);
        return 1;
    }
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    // Set as soon as the scene stands, before the cars have run a lap. Zero or less keeps the
    // number of laps the scene brings.
    if (road.laps > 0) counter->howManyLapsInTheCurrentRace = road.laps;
    Say("Scene " + road.track + " loaded; " + std::to_string(counter->howManyLapsInTheCurrentRace) + " laps; cursor " +
        (Engine::Input::CursorVisible() ? "shown" : "hidden"));
    if (Arcade::Countdown* countdown = Arcade::Countdown::instance.Get())
        countdown->AddCountdownStartAction([] { Say("Countdown"); });

    // The race as the first player reads it: countdown, laps, position, finish.
    Engine::SceneObject* countdownText = Engine::SceneObject::Find("P1_CountdownText");
    std::string lastCountdown;
    std::vector<int> laps;
    bool released = false;
    // Called once a frame; it logs changes only, by comparing with what it kept from the call
    // before.
    const auto watch = [&] {
        const std::string shown = Shown(countdownText);
        // A text that stays for many frames is logged once. Blank frames are remembered too, so
        // the same text is told again when it returns after a blank.
        if (!shown.empty() && shown != lastCountdown) Say("Countdown shows " + shown);
        lastCountdown = shown;
        // Pausing becoming possible is taken as the moment the cars are released, and the flag
        // keeps the line from being told twice.
        if (!released && Arcade::PauseManager::instance && Arcade::PauseManager::instance->isPauseModeEnable) {
            released = true;
            Say("Go: " + std::to_string(counter->posList.size()) + " cars on the grid");
        }
        // New entries start at 1, the lap count of a car that has not yet crossed the line, so the
        // first crossing shows as a change.
        laps.resize(counter->posList.size(), 1);
        for (int p = 0; p < road.players && p < static_cast<int>(counter->posList.size()); ++p) {
            const auto& rec = counter->posList[static_cast<std::size_t>(p)];
            // One line for each change of the lap count, and for the human players only; the
            // computer cars appear in the result.
            if (rec.howLapDone == laps[static_cast<std::size_t>(p)]) continue;
            laps[static_cast<std::size_t>(p)] = rec.howLapDone;
            std::string s = "Player " + std::to_string(p + 1);
            const auto& order = hands.finishOrder;
            const auto place = std::find(order.begin(), order.end(), p);
            if (rec.IsRaceComplete)
                s += " finishes " + (place != order.end() ? std::to_string(place - order.begin() + 1) : std::string("?")) + "/" +
                     std::to_string(counter->posList.size()) + " in " + Arcade::LapCounterAndPosition::FormatTimer(rec.globalTime);
            else
                s += " starts lap " + std::to_string(rec.howLapDone - 1) + "/" + std::to_string(counter->howManyLapsInTheCurrentRace) +
                     ", position " + std::to_string(rec.RacePos + 1) + "/" + std::to_string(counter->posList.size());
            Say(s);
        }
    };
    Arcade::SceneStepsManager* steps = Arcade::SceneStepsManager::instance.Get();
    // The race is over when the step manager is idle, its sequence is a valid one and its step has
    // passed the last: with five steps, at step 5. Idle alone would not do, as the manager may
    // also rest with steps still to come. Without a step manager the answer stays false and the
    // wait runs out.
    const auto sequenceEnded = [&] {
        if (!steps || steps->b_IsSceneStepManagerRunning || steps->currentStepSequence < 0 ||
            steps->currentStepSequence >= static_cast<int>(steps->SceneStepsList.size()))
            return false;
        return steps->currentStep >= static_cast<int>(steps->SceneStepsList[static_cast<std::size_t>(steps->currentStepSequence)].SceneStepsMultiList.size());
    };
    // The watching is done inside the test, so it sees the state before each frame and once more
    // on the frame that ends the race.
    if (!race([&] {
            watch();
            return sequenceEnded();
        })) {
        Engine::Debug::LogError("[Arcade] The race did not reach its result in time");
        return 1;
    }
    // The result: the page when the scene has one, else the finishing order as the lap counter keeps it.
    // The page opens after its delay; the road waits for it and for its rows and rewards, as a
    // player would, before it leaves the scene.
    auto* pages = Arcade::CanvasMainMenuManager::instance.Get();
    // Frames are run by the walk from here on, without the hands; the next line has them tell what
    // changed in the meantime.
    if (pages && !pages->listMenu.empty()) walk.Settle();
    hands.Watch();
    if (pages && pages->Page(pages->currentSelectedPage)) {
        PrintPage();
        PrintWallet();
        // In time trial the player leaves a name on the leaderboard: "ACE" on the letter wheel,
        // whose chosen cell starts on E, the last name cleared first.
        if (Arcade::LeaderboardSaveName* entry = Arcade::LeaderboardSaveName::instance.Get(); entry && road.mode == 1) {
            bool typed = true;
            // After a press that fails, the remaining ones are skipped and the run ends below, so
            // a half-typed name is not validated.
            for (int i = 0; i < 5 && typed; ++i) typed = walk.Click("BtnLetterDelete");
            // Steps from the letter chosen last, negative ones backwards: E to A, A to C, C to E.
            for (const int steps : {-4, 2, 2}) {
                for (int i = 0; i < (steps < 0 ? -steps : steps) && typed; ++i) typed = walk.Click(steps < 0 ? "BtnLetterLast" : "BtnLetterNext");
                typed = typed && walk.Click("BtnLetterAdd");
            }
            if (!typed || !walk.Click("BtnNameValidate")) return 1;
            const int track = Arcade::CurrentTimeTrialTrackId();
            const auto* modes = Arcade::GameModeTimeTrial::instance.Get();
            // The track id is tested against the mode's list, because a track loaded by its name
            // need not be in the menu's track list and then has no board to print.
            if (modes && track >= 0 && track < static_cast<int>(modes->listLeaderboardByTrack.size())) {
                Say("Name " + entry->sCurrentName + " on the leaderboard");
                // The track's leaderboard as its page lists it, the saved runs included.
                std::string board = "Leaderboard " + Arcade::GameModeGlobal::instance->NameOfTheTrackDependingGameMode() + ":";
                int place = 0;
                for (const auto& e : modes->listLeaderboardByTrack[static_cast<std::size_t>(track)].listLeadEntry)
                    board += " " + std::to_string(++place) + ". " + e.name + " " + Arcade::FormatRaceTime(e.time);
                Say(board);
            } else
                Say("Name " + entry->sCurrentName + " typed; the track has no leaderboard of its own in the menu's track list");
            PrintPage();
        }
    } else {
        Say("Result (" + std::string(ModeName(road.mode)) + "):");
        // The finishers come in the order the hands recorded, and the cars that did not complete
        // the race follow without a place.
        std::vector<int> order = hands.finishOrder;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int id = order[k];
            const auto& rec = counter->posList[static_cast<std::size_t>(id)];
            // Players are counted from 1 and computer cars keep their index: with two players,
            // cars 0 and 1 are "Player 1" and "Player 2", and car 2 is "Computer 2".
            Say("  " + std::to_string(k + 1) + ". " + (id < road.players ? "Player " + std::to_string(id + 1) : "Computer " + std::to_string(id)) +
                " " + Arcade::LapCounterAndPosition::FormatTimer(rec.globalTime));
        }
        for (std::size_t id = 0; id < counter->posList.size(); ++id)
            if (!counter->posList[id].IsRaceComplete)
                Say("  -. " + (static_cast<int>(id) < road.players ? "Player " + std::to_string(id + 1) : "Computer " + std::to_string(id)) +
                    " still driving");
    }
    // The progression goes to the kernel's store before the menu comes back.
    if (Arcade::LoadSavePlayerProgession* progression = Engine::Object::FindInScene<Arcade::LoadSavePlayerProgession>(true)) {
        // The save is started, given frames until its notice is gone, and then read back. Reading
        // the record before the wait could compare against an older one.
        progression->SavePlayerProgression();
        walk.RunUntil([progression] { return !progression->autoSaveShown; });
        // The store answers what it keeps: a save that did not reach it is reported, not printed as saved.
        Arcade::SaveManager* store = Arcade::SaveManager::instance.Get();
        // Compares the stored text with one made now from the current progression, so the two must
        // agree to the letter for the save to be reported.
        if (store && store->LoadDAT(progression->RecordName()) == progression->SaveInfoPlayer())
            Say("Progression saved as " + progression->RecordName());
        else
            Engine::Debug::LogError("[Arcade] The progression was not saved as " + progression->RecordName());
    }
    // Back to the main menu, on the page the race remembers.
    loader->LoadSceneWithSceneNumberAndSpecificCustomMethodList(1, 0);
    // The active scene changes before the menu is ready to use, so the wait also asks that loading
    // is finished, the loading canvas is gone and the menu gate is open. The loader is looked up
    // anew in each test and may be absent for a while.
    if (!walk.RunUntil([&] {
            auto* l = Arcade::SceneLoaderBase::Live();
            return world.ActiveScene().Name() == "MainMenu" && l && l->b_IsLoadingFinished && !Arcade::CanvasLoadingManager::Displayed() &&
                   Arcade::MenuGateOpen();
        }) ||
        !walk.Settle()) {
        Engine::Debug::LogError("[Arcade] The main menu did not come back");
        return 1;
    }
    Say("Back to the main menu");
    // Printed again so that the page and the coins after the race can be compared with those
    // logged after the boot.
    PrintPage();
    PrintWallet();
    return 0;
}

} // namespace Vantor

/*
 * Steps a main loop at a fixed rate through an arcade race, a time trial and a two-race cup, and
 * logs what the result pages show after each race. The cars do not drive: crossings are queued on
 * the lap counter, so the finishing order is the list handed to Race. A mode runs in the order
 * Select, the position on its slide show, LoadTrack, Race, then its result page. One Session
 * carries the frame budget through the whole run, and a false from it ends the run with code 1.
 */
#include "app/lib/ArcadeResultsRun.h"

#include <vector>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/results/ArcadeResult.h"
#include "arcade/menus/results/ChampionshipResult.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/ResultRows.h"
#include "arcade/menus/results/RewardFeedback.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Vantor {

namespace {

// One simulated step in seconds. The time limit and the waits are both turned into frames with it,
// so they count simulated time and not the clock on the wall.
constexpr double kFrame = 1.0 / 60.0;

void Say(const std::string& line) { Engine::Debug::Log("[Results] " + line); }

// An object without a text component reads as an empty string, which Line then leaves out.
std::string TextOf(Engine::Transform& t) {
    auto* text = t.GetSceneObject().GetComponent<Arcade::CurrentText>();
    return text ? text->Shown() : std::string();
}

// The texts of an object's children, in order, blanks left out.
std::string Line(Engine::SceneObject& row) {
    std::string line;
    for (Engine::Transform* child : row.GetTransform().Children()) {
        const std::string shown = TextOf(*child);
        // Two spaces go between texts but not before the first: "1", "" and "Car2" give "1  Car2".
        if (!shown.empty()) line += (line.empty() ? "" : "  ") + shown;
    }
    return line;
}

// Runs frames against one budget shared by Run and RunUntil. A limit of 300 seconds gives about
// 18000 frames; once they are spent, a wait that still needs a frame answers false, and so do the
// later ones.
class Session {
public:
    Session(Engine::MainLoop& loop, double limit) : loop_(loop), framesLeft_(static_cast<long>(limit / kFrame)) {}

    bool Run(double seconds) {
        // The time starts at zero and is tested before the step, so Run(kFrame) runs exactly one
        // frame.
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (--framesLeft_ < 0) return false;
            loop_.Step(kFrame);
        }
        return true;
    }
    template <typename Done>
    bool RunUntil(Done done) {
        // The condition is tested before the first step, so a wait for something already true
        // costs no frame.
        while (!done()) {
            if (--framesLeft_ < 0) return false;
            loop_.Step(kFrame);
        }
        return true;
    }
    // A track scene in place of the one shown; the persistent root stays.
    bool LoadTrack(const std::string& path) {
        Engine::World& world = loop_.GetWorld();
        // Taken before the switch, because ActiveScene() answers the new scene afterwards. The new
        // scene is created and made active before the old one is unloaded, so the world is not
        // left without an active scene, and the description is built only once the old track is
        // gone.
        Engine::Scene& old = world.ActiveScene();
        Engine::Scene& track = world.CreateScene("ArcadeCircuit");
        world.SetActiveScene(track);
        world.UnloadScene(old);
        const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(path, track);
        if (!built.ok) Engine::Debug::LogError("[Results] " + built.error);
        // One frame lets the fresh scene run before the caller looks for its lap counter. A failed
        // build spends no frame.
        return built.ok && Run(kFrame);
    }
    bool Click(const std::string& name) {
        Engine::SceneObject* obj = Engine::SceneObject::Find(name);
        auto* button = obj ? obj->GetComponent<Arcade::ButtonCustom>() : nullptr;
        // A missing button is an error and not a skipped step: the callers end the run on false,
        // since the pages after it would not match the script.
        if (!button) {
            Engine::Debug::LogError("[Results] There is no button " + name + " on the page");
            return false;
        }
        button->OnClickKQ();
        // A tenth of a second, about six frames, for the page to answer before the next press.
        return Run(0.1);
    }

private:
    Engine::MainLoop& loop_;
    long framesLeft_;
};

void PrintRows(const std::string& content, const std::string& title) {
    Engine::SceneObject* rows = Engine::SceneObject::Find(content);
    Engine::SceneObject* heading = Engine::SceneObject::Find(title);
    // A heading made of several child texts is printed as one joined line; a heading without them
    // gives its own text. The title is printed even when the rows are not found.
    if (heading) Say(Line(*heading).empty() ? TextOf(heading->GetTransform()) : Line(*heading));
    if (!rows) return;
    for (Engine::Transform* row : rows->GetTransform().Children()) Say("  " + Line(row->GetSceneObject()));
}

void PrintGifts(const std::string& area) {
    Engine::SceneObject* gifts = Engine::SceneObject::Find(area);
    // A page without a reward area prints nothing, and lines without text are passed over below.
    if (!gifts) return;
    for (Engine::Transform* line : gifts->GetTransform().Children()) {
        const std::string shown = Line(line->GetSceneObject());
        if (!shown.empty()) Say("Reward: " + shown);
    }
}

void PrintWallet() {
    Say("Wallet: " + Arcade::FormatCoins(Arcade::InfoCoins::instance ? Arcade::InfoCoins::instance->currentPlayerCoins : 0) + " coins");
}

// Four cars, one lap; `finishes` cross the line in that order, two seconds apart, after a minute.
bool Race(Session& session, const std::vector<int>& finishes) {
    // A car's number is its index in the counter's vehicle list, and number 0 is the player. The
    // waits here add up to 60.1 seconds and two more for each finisher: 66.1 for three, taken from
    // the session's budget.
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    if (!counter) {
        Engine::Debug::LogError("[Results] The track has no lap counter");
        return false;
    }
    counter->howManyLapsInTheCurrentRace = 1;
    for (int i = 0; i < 4; ++i) counter->vehicles.emplace_back(&Engine::World::Current()->CreateSceneObject(std::string("Car") + std::to_string(i)));
    // The counter's setup is called again on successive frames until it answers true; the vehicles
    // must be in its list before that.
    if (!session.RunUntil([counter] { return counter->bInitLapCounter(); })) return false;
    // The crossing at the start, for the four cars alike. The finishers cross a second time below,
    // so with {2, 0, 3} car 1 crosses once and does not complete its lap.
    for (int i = 0; i < 4; ++i) counter->QueueCrossing(i);
    if (!session.Run(0.1)) return false;
    // Switched on after the start crossings have had their frames, and before the minute of
    // racing.
    counter->bAllowPositionToBeUpdated = true;
    if (!session.Run(60.0)) return false;
    for (int car : finishes) {
        counter->QueueCrossing(car);
        if (!session.Run(2.0)) return false;
    }
    return true;
}

// Mode 0 is arcade, 1 time trial and 2 the championship. It is called before the track loads, so
// the race scene starts with the choice already made.
void Select(int mode) {
    auto& selection = Arcade::InfoRememberMainMenuSelection::Selection();
    selection.HowManyPlayer = 1;
    selection.currentGameMode = mode;
    if (Arcade::GameModeGlobal::instance) {
        // Four entries of car 0, one for each car that Race puts on the track.
        Arcade::GameModeGlobal::instance->vehicleIDList.assign(4, 0);
        Arcade::GameModeGlobal::instance->GenerateNameList();
    }
}

// The selector position of the track whose scene is raced, in the mode's display order; 0 when the
// menu lists no such track.
int TrackPosition(const std::string& scene, int mode) {
    // The selector keeps a position, not a track id: when the mode has its own order and the
    // scene's track stands third in it, the answer is 2, whatever the track's id.
    const Arcade::DataRef* data = Arcade::DataRef::instance.Get();
    if (!data) return 0;
    const auto& tracks = data->tracksData.listTrackParams;
    const bool listOrder = mode == 1 ? data->timeTrialModeData.bDisplayTrackUsingTrackListOrder
                                     : data->arcadeModeData.bDisplayTrackUsingTrackListOrder;
    const auto& order = mode == 1 ? data->timeTrialModeData.customTrackList : data->arcadeModeData.customTrackList;
    const int count = listOrder ? static_cast<int>(tracks.size()) : static_cast<int>(order.size());
    for (int position = 0; position < count; ++position) {
        const int id = Arcade::TrackIdAt(position, listOrder, order);
        // Ids outside the track list are passed over, so the lookup by id stays within its bounds.
        if (id >= 0 && id < static_cast<int>(tracks.size()) && tracks[static_cast<std::size_t>(id)].sceneName == scene) return position;
    }
    return 0;
}

// The cup whose races are the given scenes in order, as the championship slide show places it.
int CupPosition(const std::vector<std::string>& scenes) {
    // As with tracks, the answer is a place in the display order and not the cup's id.
    const Arcade::DataRef* data = Arcade::DataRef::instance.Get();
    if (!data) return 0;
    const auto& c = data->championshipModeData;
    const int count = c.bDisplayChampionshipUsingListOrder ? static_cast<int>(c.listOfChampionship.size())
                                                          : static_cast<int>(c.customChampionshipList.size());
    for (int position = 0; position < count; ++position) {
        const int id = Arcade::TrackIdAt(position, c.bDisplayChampionshipUsingListOrder, c.customChampionshipList);
        if (id < 0 || id >= static_cast<int>(c.listOfChampionship.size())) continue;
        const auto& races = c.listOfChampionship[static_cast<std::size_t>(id)].listTrackParams;
        // A cup matches when it has as many races as there are scenes and the names agree race by
        // race. The same tracks in another order do not match, and the first difference ends the
        // comparison.
        bool same = races.size() == scenes.size();
        for (std::size_t r = 0; same && r < races.size(); ++r) {
            const int track = races[r].TrackID;
            same = track >= 0 && track < static_cast<int>(data->tracksData.listTrackParams.size()) &&
                   data->tracksData.listTrackParams[static_cast<std::size_t>(track)].sceneName == scenes[r];
        }
        if (same) return position;
    }
    return 0;
}

} // namespace

// Answers 2 when the menu does not build, 1 when a track, a button, the lap counter or the name
// entry is missing or the frames run out, and 0 at the end. The fixed waits of the script come to
// a little over 286 simulated seconds, boot not included, so the time limit has to be larger than
// that.
int RunArcadeResults(const std::string& contentRoot, double timeLimitSeconds) {
    // Declared before the loop, so it is destroyed after the loop and its world.
    const Arcade::ScopedVehicleSide vehicleSide;
    Engine::MainLoop loop;
    Engine::World& world = loop.GetWorld();
    Session session(loop, timeLimitSeconds);
    const std::string circuit = contentRoot + "/arcade/ArcadeCircuit.json";
    // Built into the world and not into a scene of its own; LoadTrack later replaces the active
    // scene while the menu's persistent root stays.
    const Arcade::SceneBuildResult menu = Arcade::BuildSceneFromFile(contentRoot + "/arcade/MainMenu.json", world);
    if (!menu.ok) {
        Engine::Debug::LogError("[Results] " + menu.error);
        return 2;
    }
    if (!session.RunUntil([] { return Arcade::IntroInfo::instance && Arcade::IntroInfo::instance->bootDone; }) || !session.Run(1.0)) {
        Engine::Debug::LogError("[Results] The boot did not end in time");
        return 1;
    }
    PrintWallet();

    // Arcade: the player second.
    Select(0);
    // The result pages title the race by the track raced: the circuit's place on the slide shows.
    if (Arcade::GameModeArcade::instance) Arcade::GameModeArcade::instance->currentSelection = TrackPosition("ArcadeCircuit", 0);
    Say("Arcade race on the circuit");
    // Car 2 finishes first, the player two seconds later and car 3 after that; car 1 does not
    // finish.
    if (!session.LoadTrack(circuit) || !Race(session, {2, 0, 3})) return 1;
    Arcade::CanvasMainMenuManager::OpenPage(14);
    // The page gets time to fill its rows and pay its rewards before they are read.
    if (!session.Run(3.0)) return 1;
    PrintRows("ArcadeRows", "ArcadeTitle");
    PrintGifts("ArcadeGifts");
    PrintWallet();

    // Time trial: the player's time, its place and coins, a name on the wheel, the leaderboard.
    Select(1);
    if (Arcade::GameModeTimeTrial::instance) Arcade::GameModeTimeTrial::instance->currentSelection = TrackPosition("ArcadeCircuit", 1);
    Say("Time trial on the circuit");
    if (!session.LoadTrack(circuit) || !Race(session, {0})) return 1;
    Arcade::CanvasMainMenuManager::OpenPage(9);
    if (!session.Run(4.0)) return 1;
    if (Engine::SceneObject* score = Engine::SceneObject::Find("TimeTrialScore")) Say("Time " + TextOf(score->GetTransform()));
    Arcade::LeaderboardSaveName* entry = Arcade::LeaderboardSaveName::instance.Get();
    if (!entry) return 1;
    // Worked out from the race time before the name is validated, so the run's own entry is not
    // yet stored.
    Say("Place " + std::to_string(Arcade::RewardFeedback::ReturnPlayerPositionInTheLeaderboard(entry->timeScore)) + " on the leaderboard");
    if (Engine::SceneObject* badge = Engine::SceneObject::Find("TimeTrialBestBadge"); badge && badge->ActiveInHierarchy())
        Say("Best time badge shown");
    PrintGifts("TimeTrialCoinsPlace");
    PrintWallet();
    // "ACE" on the wheel, whose chosen cell starts on E: the last name first goes.
    for (int i = 0; i < 5; ++i)
        if (!session.Click("BtnLetterDelete")) return 1;
    // Negative steps turn the wheel back, positive ones forward, and the wheel stays where the
    // last letter left it: E back four is A, A forward two is C, C forward two is E.
    for (const int steps : {-4, 2, 2}) {
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
            if (!session.Click(steps < 0 ? "BtnLetterLast" : "BtnLetterNext")) return 1;
        if (!session.Click("BtnLetterAdd")) return 1;
    }
    Say("Name " + entry->sCurrentName);
    const int board = Arcade::CurrentTimeTrialTrackId();
    // Counted before the name is validated, so the count afterwards tells whether an entry was
    // added.
    const std::size_t entries = Arcade::LeaderboardAssistant::FlatLeaderboard(board).size();
    if (!session.Click("BtnNameValidate") || !session.Run(2.0)) return 1;
    if (Arcade::LeaderboardAssistant::FlatLeaderboard(board).size() == entries) {
        Say("The same name and time are on the leaderboard already");
        // As the leaderboard button shows it.
        if (auto* board = Engine::Object::FindInScene<Arcade::LeaderboardAssistant>()) board->ShowCurrentTimeTrialLeaderboard();
    }
    PrintRows("TimeTrialTable", "TimeTrialTableTitle");
    if (Arcade::SaveManager::instance) Say("Saved TL_0: " + Arcade::SaveManager::instance->LoadDAT("TL_0"));

    // A two-race championship: the race's points, then the standings; the end rewards after the last.
    Select(2);
    if (Arcade::GameModeChampionship::instance) {
        // The cup begins at its first race with an empty score list. Neither is reset between the
        // two races here, because the standings after the second build on the first.
        Arcade::GameModeChampionship::instance->currentSelection = CupPosition({"ArcadeCircuit", "ArcadeSprint"});
        Arcade::GameModeChampionship::instance->currentTrackInTheList = 0;
        Arcade::GameModeChampionship::instance->listScore.clear();
    }
    // Finishing orders by car number: the player is second in the first race and wins the second.
    // Car 3 does not finish the first, car 2 not the second.
    const std::vector<std::vector<int>> races = {{1, 0, 2}, {0, 3, 1}};
    const std::vector<std::string> cupTracks = {circuit, contentRoot + "/arcade/ArcadeSprint.json"};
    for (std::size_t r = 0; r < races.size(); ++r) {
        Say(std::string("Championship race ") + std::to_string(r + 1) + (r == 0 ? " on the circuit" : " on the sprint"));
        if (!session.LoadTrack(cupTracks[r]) || !Race(session, races[r])) return 1;
        Arcade::CanvasMainMenuManager::OpenPage(15);
        if (!session.Run(3.0)) return 1;
        PrintRows("ChampionshipRows", "ChampionshipTitle");
        PrintGifts("ChampionshipGifts");
        // The standings take the place of the race's points in the same rows, so the same object
        // is printed before and after this press.
        if (!session.Click("BtnChampStandings") || !session.Run(4.0)) return 1;
        PrintRows("ChampionshipRows", "ChampionshipTitle");
        PrintGifts("ChampionshipGifts");
    }
    if (const auto* cups = Arcade::GameModeChampionship::instance.Get()) {
        const auto& c = Arcade::DataRef::instance->championshipModeData;
        // The current selection is a place in the display order, while the best places are kept by
        // cup id, so it is translated first.
        const int cup = Arcade::TrackIdAt(cups->currentSelection, c.bDisplayChampionshipUsingListOrder, c.customChampionshipList);
        if (cup >= 0 && cup < static_cast<int>(cups->listChampionshipPosition.size()))
            Say("Best place in the cup: " + std::to_string(cups->listChampionshipPosition[static_cast<std::size_t>(cup)]));
    }
    PrintWallet();
    if (Arcade::SaveManager::instance && Arcade::LoadSavePlayerProgession::instance)
        Say("Saved " + Arcade::LoadSavePlayerProgession::instance->RecordName() + ": " +
            Arcade::SaveManager::instance->LoadDAT(Arcade::LoadSavePlayerProgession::instance->RecordName()));
    return 0;
}

} // namespace Vantor

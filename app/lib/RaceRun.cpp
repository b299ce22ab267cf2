/*
 * Starts one requested race from the garage, lets the race autopilot drive the player's car, and
 * logs what a player would see until the garage is back. RunRace is the way in: it hands a time
 * trial to RunTimeTrial and a parking level to DriveParking, and takes other modes through the
 * garage's own screens. Both race loops here advance the game with context.Step(), then look up
 * the scene's objects again and act on what they find. Lap and spawn listeners fill local
 * variables during those steps, so they are unsubscribed as soon as the loop ends. The small watch
 * classes carry state from pass to pass, so that changes are logged once and totals at the end.
 */
#include "app/lib/RaceRun.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/lib/ParkingRun.h"
#include "app/lib/RoadWatch.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "core/SceneLoader.h"
#include "core/WorldStreamer.h"
#include "engine/core/Object.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/GameCategoryData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/InjectionContainer.h"
#include "engine/log/Debug.h"
#include "platform/vehiclekit/KitSettings.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/career/LevelSystem.h"
#include "engine/render/AudioMixerGroup.h"
#include "engine/render/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/ai/SkidMarksAi.h"
#include "engine/ui/PointerEvents.h"
#include "race/hud/MusicPlayer.h"
#include "race/hud/StatePanels.h"
#include "race/installers/LevelScenes.h"
#include "race/scene/GhostVehicleManager.h"
#include "race/scene/MobileControlsManager.h"
#include "race/scene/MobileTouchAxis.h"
#include "race/scene/MobileTouchButton.h"
#include "race/hud/RaceProgressBar.h"
#include "race/hud/RaceStandingsPanel.h"
#include "race/scoring/CatchupManager.h"
#include "race/scoring/PlayerDataManager.h"
#include "race/track/WaypointCircuit.h"
#include "race/windows/CategoryWindowView.h"
#include "race/windows/GameSubCategoryItemView.h"
#include "race/windows/GrivoConnecter.h"
#include "race/windows/SubCategoryWindowView.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Vantor {

namespace {

// The match is exact, upper and lower case included. "TimeTrial" is not in the table, because
// RunRace branches off to the time trial before it asks here; a name without an entry gives
// nullopt, which RunRace turns into exit code 2.
std::optional<Client::GameMode> ModeNamed(const std::string& name) {
    static const std::pair<const char*, Client::GameMode> modes[] = {
        {"Circuit", Client::GameMode::Circuit},         {"Elimination", Client::GameMode::Elimination},
        {"TimeAttack", Client::GameMode::TimeAttack},   {"Duel", Client::GameMode::Duel},
        {"Drift", Client::GameMode::Drift},             {"PointToPoint", Client::GameMode::PointToPoint},
        {"Test", Client::GameMode::Test},               {"Parking", Client::GameMode::Parking},
    };
    for (const auto& [key, mode] : modes)
        if (name == key) return mode;
    return std::nullopt;
}

void Say(const std::string& line) { Engine::Debug::Log("[Vantor] " + line); }

// Game seconds into the race at which the run reads the race panel's standings and progress bar,
// and at which the player taps the touch layout's pause button (and, a second of frames later, again).
constexpr double kRacePanelAt = 30.0;
constexpr double kPauseAt = 60.0;
// Counted in passes of the race loop, not in seconds, so it amounts to one second only when a step
// is 1/60 s.
constexpr int kPauseFrames = 60;

// The touch layout the race shows, and its controls by action.
const MobileControlsManager* TouchControls() { return Engine::Object::FindInScene<MobileControlsManager>(); }

// Takes the first active layout in the order touch, tilt, wheel, so if two were active the earlier
// one would be used. Null means that no layout is assigned or none is active, and callers must
// check for it.
Engine::SceneObject* ShownLayout(const MobileControlsManager& controls) {
    for (const auto* layout : {&controls.touchSteerLayout, &controls.tiltSteerLayout, &controls.wheelSteerLayout})
        if (Engine::SceneObject* go = layout->Get(); go && go->ActiveSelf()) return go;
    return nullptr;
}

// The table is indexed by the enum's numeric value, so its order has to follow InputAction: a new
// action put in the middle of the enum needs its name at the same place here. A value past the end
// gives "?" instead of reading outside the table.
const char* ActionName(InputAction action) {
    static const char* const names[] = {"Throttle", "Brake", "Steer", "Handbrake", "ShiftUp", "ShiftDown", "Nitro",
                                        "Headlights", "ResetVehicle", "ChangeCamera", "LookLeft", "LookRight", "LookBack",
                                        "Pause"};
    const auto i = static_cast<std::size_t>(action);
    return i < std::size(names) ? names[i] : "?";
}

// Writes one entry per axis of the shown layout, joined by commas. The tilt mark is tested first,
// so an axis with both flags reads "(tilt)"; a steering axis on the accelerometer reads "Steer
// (tilt)".
void SayTouchLayout() {
    const MobileControlsManager* controls = TouchControls();
    Engine::SceneObject* layout = controls ? ShownLayout(*controls) : nullptr;
    if (!layout) {
        Say("Touch controls: none shown");
        return;
    }
    std::string actions;
    for (const MobileTouchAxis* axis : layout->GetComponentsInChildren<MobileTouchAxis>())
        actions += (actions.empty() ? "" : ", ") + std::string(ActionName(axis->action)) +
                   (axis->useAccelerometer ? " (tilt)" : axis->externalInput ? " (steering wheel)" : "");
    Say("Touch controls: " + layout->Name() + ": " + actions);
}

// Presses (true) or releases the shown layout's pause button, as a finger does; false without one.
bool TouchPause(bool press) {
    const MobileControlsManager* controls = TouchControls();
    Engine::SceneObject* layout = controls ? ShownLayout(*controls) : nullptr;
    if (!layout) return false;
    // Only the first Pause axis that has a positive button is used; a Pause axis without one is
    // passed over.
    for (const MobileTouchAxis* axis : layout->GetComponentsInChildren<MobileTouchAxis>())
        if (axis->action == InputAction::Pause && axis->positiveButton) {
            // Each call makes a new pointer event, so the press and the release share nothing
            // here. Callers send them on separate passes of their loop, which gives the game at
            // least one step with the button held down.
            Engine::PointerEvent finger;
            Engine::SceneObject& button = axis->positiveButton->GetSceneObject();
            // The result tells whether the event call returned an object, not whether the race is
            // paused; callers read raceState for that.
            return (press ? Engine::PointerEvents::Down(button, finger) : Engine::PointerEvents::Up(button, finger)) != nullptr;
        }
    return false;
}

// Rounds to thousandths: 71.2346 becomes "71.235 s". snprintf never writes past the 32 characters,
// it would cut a longer text short.
std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(s));
    return text;
}

// The field as the race ranks it: finished cars by their places, then the ones still racing,
// then the disqualified.
std::vector<RaceCompetitor*> ByPosition(const std::vector<Engine::Ref<RaceCompetitor>>& field) {
    std::vector<RaceCompetitor*> competitors;
    for (const auto& ref : field)
        if (RaceCompetitor* c = ref.Get()) competitors.push_back(c);
    // Disqualification is tested first, so a car that is both finished and disqualified still goes
    // to the last group.
    const auto rank = [](const RaceCompetitor* c) { return c->disqualified ? 2 : c->finished ? 0 : 1; };
    // The group decides before the position does: a finished car at position 2 comes ahead of a
    // car still racing at position 1. The sort is stable, so cars with the same group and position
    // keep their order in the field.
    std::stable_sort(competitors.begin(), competitors.end(), [&](const RaceCompetitor* a, const RaceCompetitor* b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a->position < b->position;
    });
    return competitors;
}

// The points come in the circuit's waypoint order, with empty references left out. Without a
// circuit in the scene the line is empty, and RoadWatch is built from that empty list.
std::vector<Engine::Vector3> CentreLine() {
    std::vector<Engine::Vector3> line;
    if (const auto* circuit = Engine::Object::FindInScene<Dorvex::WaypointCircuit>())
        for (const auto& node : circuit->Waypoints())
            if (const Engine::Transform* t = node.Get()) line.push_back(t->Position());
    return line;
}

// The tile the level screen shows for the chosen level; null when it shows none.
GameSubCategoryItemView* LevelTile(Client::GameMode mode, int level) {
    // The level screen has to be filled before this search: RunRace calls the mode screen's
    // OnNextButtonClick first. The tile must match in both level and mode, so a tile with the same
    // level number from another mode is not taken.
    const auto* levels = Engine::Object::FindInScene<SubCategoryWindowView>(true);
    if (!levels) return nullptr;
    for (const auto& ref : levels->_spawnedItems) {
        GameSubCategoryItemView* tile = ref.Get();
        if (tile && tile->LevelId == level && tile->CurrentGameMode() == mode) return tile;
    }
    return nullptr;
}

// Ends the player's hold however the run ends.
class PlayerHold {
public:
    // Keeps a reference, not a copy, so the function passed in must outlive this object. An empty
    // function is accepted; Set then only tracks the state.
    explicit PlayerHold(const std::function<void(bool)>& hold) : hold_(hold) {}
    ~PlayerHold() { Set(false); }
    PlayerHold(const PlayerHold&) = delete;
    PlayerHold& operator=(const PlayerHold&) = delete;
    // Calls the function only when the state changes. The destructor can therefore release without
    // a check: it does nothing if the hold was never taken or has already been ended, and it still
    // frees the player when the run times out.
    void Set(bool held) {
        if (held == held_) return;
        held_ = held;
        if (hold_) hold_(held);
    }

private:
    const std::function<void(bool)>& hold_;
    bool held_ = false;
};

// Holds the driver's name as its own copy, so the lap can still be printed at the end of the race
// when the car itself may be gone.
struct Lap {
    std::string Driver;
    int Number = 0;
    float Time = 0.0f;
};

// The number of decimals is passed in through the format's star: Fixed(12.34f, 1) gives "12.3" and
// Fixed(12.34f, 0) gives "12".
std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// What the race's music plays, as the player hears it: each new track, and the pauses.
class MusicWatch {
public:
    // Meant to be called on every pass with the current player, which may be null; the remembered
    // clip and pause state then stay as they were.
    void Watch(const MusicPlayer* music) {
        const Engine::AudioSource* source = music ? music->musicAudioSource.Get() : nullptr;
        if (!source) return;
        const std::string clip = source->ClipName();
        // A track is logged when it is playing and differs from the last one logged. A clip that
        // goes silent in a pause and then resumes is therefore not announced as new.
        if (source->IsPlaying() && clip != clip_) {
            const auto& group = source->OutputAudioMixerGroup();
            Say("Music: \"" + clip + "\" playing" + (group ? " on the \"" + group->Name() + "\" group" : std::string()));
            clip_ = clip;
        }
        if (music->IsPaused() != paused_) {
            paused_ = music->IsPaused();
            Say(paused_ ? "Music: \"" + clip + "\" paused with the race, " + Fixed(source->GetTime(), 1) + " s in"
                        : "Music: \"" + clip + "\" plays on from " + Fixed(source->GetTime(), 1) + " s");
        }
    }

private:
    std::string clip_;
    bool paused_ = false;
};

// The race panel's live standings and progress bar as the player reads them.
void SayRacePanel(double seconds) {
    Say("The race panel " + Fixed(static_cast<float>(seconds), 0) + " s into the race:");
    // A standings panel that exists but is hidden is reported as not shown, while a scene without
    // such a panel gets no standings line at all.
    if (const auto* standings = Engine::Object::FindInScene<RaceStandingsPanel>(true);
        standings && !standings->GetSceneObject().ActiveInHierarchy()) {
        Say("  standings: not shown");
    } else if (standings) {
        std::string rows;
        // Row i of entries belongs to element i of entryElements, so the loop stops at the end of
        // the shorter list. Rows that are switched off are skipped.
        for (std::size_t i = 0; i < standings->entries.size() && i < standings->entryElements.size(); ++i) {
            const Engine::SceneObject* row = standings->entries[i].Get();
            if (!row || !row->ActiveSelf()) continue;
            const EntryElements& e = standings->entryElements[i];
            // Gives the label's text with a space after it, or nothing when the label is missing,
            // hidden or empty, so unused columns leave no gaps in the line.
            const auto shown = [](const Engine::Ref<Engine::Text>& label) {
                const Engine::Text* text = label.Get();
                return text && text->GetSceneObject().ActiveSelf() && !text->GetText().empty() ? text->GetText() + " "
                                                                                                : std::string();
            };
            std::string line = shown(e.position) + (e.competitorName ? e.competitorName->GetText() : std::string());
            // Cuts off the space that shown added before the unit goes on. With position "2", name
            // "Ann" and gap "+1.4" the row reads "2 Ann +1.4 s".
            if (const std::string gap = shown(e.realtimeGap); !gap.empty()) line += " " + gap.substr(0, gap.size() - 1) + " s";
            rows += (rows.empty() ? "" : " | ") + line;
        }
        Say("  standings: " + rows);
    }
    // The width check also guards the division below; a bar without a width is left out.
    if (const auto* bar = Engine::Object::FindInScene<RaceProgressBar>(); bar && bar->width > 0.0f) {
        std::string icons;
        for (const ProgressBarIcon& icon : bar->icons) {
            const RaceCompetitor* c = icon.competitor.Get();
            const Engine::RectTransform* at = icon.icon.Get();
            if (!c || !at) continue;
            // The icon's x is measured from the middle of the bar, so half the width is added to
            // count from its left end. On a bar 400 wide, x = -100 gives (-100 + 200) / 400 * 100
            // = 25%.
            const float along = (at->GetTransform().LocalPosition().x + bar->width / 2.0f) / bar->width * 100.0f;
            icons += (icons.empty() ? "" : " | ") + c->competitorInformation.name + " " + Fixed(along, 0) + "%";
        }
        Say("  progress bar (" + std::to_string(bar->icons.size()) + (bar->icons.size() == 1 ? " icon): " : " icons): ") +
            icons);
    }
}

// How the race's catch-up held back its leaders: seconds per driver, and the strongest pull.
class CatchupWatch {
public:
    // Adds the step's time to whichever leader is being slowed in this pass; passes without a
    // slowed leader count for nobody. The first slowed leader also triggers the opening line,
    // which is why held_ is tested before the entry is inserted.
    void Watch(const CatchupManager* catchup, double seconds) {
        const RaceCompetitor* leader = catchup ? catchup->slowedLeader.Get() : nullptr;
        if (!leader) return;
        const std::string& name = leader->competitorInformation.name;
        if (held_.empty())
            Say("Catch-up: " + name + " leads the last car by " + Fixed(catchup->gap, 1) +
                " m; from here the leader is slowed as the gap grows");
        // Entries are found by driver name, so a driver who loses the lead and is slowed again
        // later goes on with the same total.
        auto at = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.Driver == name; });
        if (at == held_.end()) at = held_.insert(held_.end(), Held{name});
        at->Seconds += seconds;
        // Gap is the distance at the strongest pull, not the largest distance seen. Pulls of 0.5
        // at 80 m, 1.2 at 140 m and 0.9 at 150 m are reported as 1.20 m/s² and 140.0 m.
        if (catchup->slowdown > at->Strongest) {
            at->Strongest = catchup->slowdown;
            at->Gap = catchup->gap;
        }
    }
    void Report() const {
        if (held_.empty()) {
            Say("Catch-up: the field stayed within its range; no leader was slowed");
            return;
        }
        Say("Catch-up, the leaders it slowed:");
        for (const Held& h : held_)
            Say("  " + h.Driver + " for " + Fixed(static_cast<float>(h.Seconds), 1) + " s, at most " +
                Fixed(h.Strongest, 2) + " m/s² (" + Fixed(h.Gap, 1) + " m ahead of the last car)");
    }

private:
    struct Held {
        std::string Driver;
        double Seconds = 0.0;
        float Strongest = 0.0f, Gap = 0.0f;
    };
    std::vector<Held> held_; // in the order they were first slowed
};

// The car the race installer assembles: the selected car with its fitted parts.
void SayPlayersCar(const GameSession& session) {
    // The plain "car N" stays as the name when there is no car catalogue in the scene or the index
    // lies outside it, so the line is logged in either case.
    const int index = session.SelectedCarIndex();
    std::string name = "car " + std::to_string(index);
    if (const auto* system = Engine::Object::FindInScene<GameSystem>(true); system && system->CarData)
        if (index >= 0 && index < static_cast<int>(system->CarData->CarItems.size()))
            name = system->CarData->CarItems[static_cast<std::size_t>(index)].CarName + " (car " + std::to_string(index) + ")";
    Say("The player's car: " + name + ", front bumper " + std::to_string(session.SelectedFrontBumperIndex()) +
        ", rims " + std::to_string(session.SelectedRimsIndex()));
}

// A time trial on level N's track, built by the level scene builder (no mode of the catalogue plays
// one): the autopilot drives timed laps, the ghost of the best lap drives beside it from the second
// lap on, and after kTrialLaps laps the player leaves through the pause panel.
constexpr int kTrialLaps = 3;

// Returns 0 only when the player has left through the pause panel and the garage is back. A
// missing session or loader, or running out of game time, gives 1.
int RunTimeTrial(const RaceRequest& request, const RaceRunContext& context) {
    GameSession* session = GameSession::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    if (!session || !loader) {
        Engine::Debug::LogError("[Vantor] No session or scene loader to start the time trial with");
        return 1;
    }
    const std::string key = "TimeTrial_Level_" + std::to_string(request.level);
    // The scene is registered under its key once; a second trial on the same level finds it and
    // reuses it. The builder captures the level description by value, because it can run long
    // after this block has ended.
    if (!context.Registry->FindScene(key)) {
        const LevelScenes::Level trial{key, Client::GameMode::TimeAttack, request.level, 1, 0, RaceType::TimeTrial};
        context.Registry->RegisterScene(key, [trial](Engine::Scene& scene) { LevelScenes::BuildRaceLevel(scene, trial); });
    }
    session->IsOnlineMode = false;
    context.Services->Resolve<LevelSystem>().SetLevel(request.level, Client::GameMode::TimeAttack);
    Say("Starting a time trial on level " + std::to_string(request.level) + "'s track (" + key + ")");
    SayPlayersCar(*session);
    // The load is started and not waited for. The loop below steps the game, and the trial counts
    // as begun once a race manager reports the race started.
    loader->LoadWorldAndLevelScene(key).Forget();

    struct TrialLap {
        int Number;
        float Time;
    };
    std::vector<TrialLap> laps;
    const auto lapListener = RaceCompetitor::OnLapCompleted.Subscribe([&](RaceCompetitor& c) {
        // The car's lap counter is already on the new lap when this is raised, so the completed
        // lap is lap - 1. A counter of 3 with a time of 71.2 s records lap 2; crossings with no
        // completed lap or no time are dropped.
        if (!c.IsPlayer() || c.lap - 1 < 1 || c.lastLapTime <= 0.0f) return;
        // Lap numbers in the list only rise, so a repeated signal for the same lap adds nothing.
        if (!laps.empty() && laps.back().Number >= c.lap - 1) return;
        laps.push_back({c.lap - 1, c.lastLapTime});
        Say("Lap " + std::to_string(c.lap - 1) + ": " + Seconds(c.lastLapTime) + " (best " + Seconds(c.bestLapTime) + ")");
    });
    bool started = false, leaving = false, done = false;
    int leaveStep = 0;
    double elapsed = 0.0, lapClock = 0.0;
    std::size_t lapsSeen = 0;
    int samples = 0;
    MusicWatch musicWatch;
    while (!done && elapsed < context.TimeLimit) {
        const double step = context.Step();
        elapsed += step;
        // Read again after every step, because the race scene can appear or go away during one.
        RaceManager* race = RaceManager::instance;
        if (race && race->raceStarted && !started) {
            started = true;
            race->EnableAIForPlayerVehicle();
            Say(std::string("Race type ") + (race->raceType == RaceType::TimeTrial ? "TimeTrial" : "other") +
                ", the player alone on the track; the player's car is driven by the race autopilot");
            SayTouchLayout();
        }
        if (started && !leaving && race) {
            musicWatch.Watch(Engine::Object::FindInScene<MusicPlayer>());
            const GhostVehicleManager* ghosts = Engine::Object::FindInScene<GhostVehicleManager>();
            const Engine::SceneObject* ghost = ghosts ? ghosts->ghostVehicle.Get() : nullptr;
            const RaceCompetitor* player = race->GetPlayerCompetitor();
            lapClock += step;
            // A grown list means the player has crossed the line, so the clock and the sample
            // count start over for the new lap. The lap time itself comes from the competitor;
            // this clock only times the ghost samples.
            if (laps.size() != lapsSeen) {
                lapsSeen = laps.size();
                lapClock = 0.0;
                samples = 0;
            }
            // Twice a lap, where the ghost is.
            if (player && ghosts && lapsSeen > 0 && samples < 2 && lapClock >= (samples == 0 ? 10.0 : 30.0)) {
                // The first sample falls due 10 s into a lap and the second at 30 s. With one lap
                // done, the first is labelled "10 s into lap 2"; there is none in lap 1, since
                // lapsSeen is still 0.
                ++samples;
                const std::string into = Fixed(static_cast<float>(lapClock), 0) + " s into lap " + std::to_string(lapsSeen + 1);
                if (ghost && ghosts->isGhostActive && ghost->ActiveSelf())
                    Say("  " + into + ": the ghost of the best lap (" + Seconds(player->bestLapTime) + ") drives " +
                        Fixed((ghost->GetTransform().Position() - player->GetTransform().Position()).Magnitude(), 1) +
                        " m from the player's car");
                else
                    Say("  " + into + ": no ghost shown");
            }
            if (static_cast<int>(laps.size()) >= kTrialLaps) {
                leaving = true;
                Say("After " + std::to_string(kTrialLaps) + " laps the player pauses and leaves through the pause panel");
            }
        }
        // Leaving takes one action per pass: step 0 presses pause, step 1 releases it, step 2
        // waits for the paused state and presses exit, and 3 means the exit was accepted.
        if (leaving && leaveStep < 3 && race) {
            if (leaveStep == 0) {
                leaveStep = TouchPause(true) ? 1 : 2;
            } else if (leaveStep == 1) {
                TouchPause(false);
                leaveStep = 2;
            } else if (race->raceState == RaceState::Pause) {
                // The main block above no longer runs once leaving is set, so the music is looked
                // at here again to log its pause.
                musicWatch.Watch(Engine::Object::FindInScene<MusicPlayer>());
                const PausePanel* pause = Engine::Object::FindInScene<PausePanel>();
                // A missing panel or a press that is not accepted leaves the step at 2, so the
                // exit is tried again on the next pass.
                if (pause && pause->exitButton && pause->exitButton->Press()) leaveStep = 3;
            }
        }
        done = leaveStep == 3 && context.InGarage();
    }
    // The listener refers to the local lap list, so it has to go before this function returns; the
    // failure return below comes after it for that reason.
    RaceCompetitor::OnLapCompleted.Unsubscribe(lapListener);
    if (!done) {
        Engine::Debug::LogError("[Vantor] The time trial did not end back in the garage within " +
                                std::to_string(static_cast<int>(context.TimeLimit)) + " s of game time");
        return 1;
    }
    Say("Back in the garage after the time trial");
    return 0;
}

} // namespace

// Returns 2 when the request cannot be matched to a catalogue level, 1 when the race cannot be
// started or does not come back to the garage in time, and 0 once the garage is back. Parking
// returns whatever DriveParking gives.
int RunRace(const RaceRequest& request, const RaceRunContext& context) {
    if (request.mode == "TimeTrial") return RunTimeTrial(request, context);
    const std::optional<Client::GameMode> mode = ModeNamed(request.mode);
    if (!mode) {
        Engine::Debug::LogError("[Vantor] Unknown game mode " + request.mode);
        return 2;
    }
    // This path is the fallback for when the registry has no entry for the catalogue or the entry
    // has an empty path.
    std::string relative = "catalog/GameSubCategoryData.json";
    if (const auto* source = context.Registry->FindDataAsset("GameSubCategoryData"); source && !source->RelativePath.empty())
        relative = source->RelativePath;
    std::string error;
    const auto levels = CatalogLoader::LoadFile<GameSubCategoryData>(context.ContentRoot + "/" + relative, &error);
    const GameSubCategoryContainer* modeLevels = levels ? levels->Find(*mode) : nullptr;
    std::string sceneKey;
    // A level that is listed without a game scene leaves the key empty and is treated like a level
    // that does not exist. If a level number appears twice, the later entry with a scene wins.
    if (modeLevels)
        for (const Client::LevelData& level : modeLevels->LevelDatas)
            if (level.LevelId == request.level && level.GameScene) sceneKey = *level.GameScene;
    if (sceneKey.empty()) {
        Engine::Debug::LogError("[Vantor] The catalogue has no level " + std::to_string(request.level) + " of mode " +
                                request.mode);
        return 2;
    }
    // Checked before the session or the garage is touched, so a build without race scenes fails
    // with the garage unchanged.
    if (!context.Registry->FindScene(sceneKey)) {
        Engine::Debug::LogError("[Vantor] race scenes are not available in this build");
        return 1;
    }
    GameSession* session = GameSession::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    if (!session || !loader) {
        Engine::Debug::LogError("[Vantor] No session or scene loader to start the race with");
        return 1;
    }
    // The balances before the start; the rewards line at the end logs the differences from these.
    const int coinsBefore = session->Coins(), gemsBefore = session->Gems(), reputationBefore = session->Reputations();

    // The player's way in: the mode screen opens the level screen (which writes the first level
    // save) and sets the mode flags; an open tile starts the level. A level the screen does not
    // offer is not started.
    const bool parking = *mode == Client::GameMode::Parking;
    const std::string what = "level " + std::to_string(request.level) + " of mode " + request.mode;
    session->IsOnlineMode = false;
    auto* modes = Engine::Object::FindInScene<CategoryWindowView>(true);
    if (!modes) {
        Engine::Debug::LogError("[Vantor] The garage has no mode screen to start " + what + " from");
        return 1;
    }
    modes->OnNextButtonClick(*mode);
    GameSubCategoryItemView* tile = LevelTile(*mode, request.level);
    if (!tile) {
        Engine::Debug::LogError("[Vantor] The level screen has no tile for " + what);
        return 1;
    }
    Engine::Button* button = tile->Button();
    const bool open = button && button->IsInteractable();
    // Parking levels are always shown locked: the garage's own code starts them.
    Say("The level screen shows level " + std::to_string(request.level) + (open ? " open" : " locked") +
        (parking ? "; the parking level is started from the garage's own code" : ""));
    if (!open && !parking) {
        Engine::Debug::LogError("[Vantor] The level screen shows " + what + " locked; a player cannot start it");
        return 1;
    }
    if (parking) Say(std::string("Parking mode ") + (session->IsParkingMode ? "set" : "NOT set"));
    Say("Starting " + request.mode + " level " + std::to_string(request.level) + " (" + sceneKey + ")");
    SayPlayersCar(*session);
    // A locked tile cannot be pressed, so parking sets the level and loads the scene directly,
    // level first. For the other modes the tile's button does the starting.
    if (parking) {
        context.Services->Resolve<LevelSystem>().SetLevel(request.level, *mode);
        loader->LoadWorldAndLevelScene(sceneKey).Forget();
    } else {
        button->Press();
    }
    // Parking leaves before the listeners below are subscribed, so there is nothing to undo here.
    if (parking) return DriveParking(context, 0.0);

    std::vector<Lap> laps;
    std::map<const RaceCompetitor*, int> lapsSeen; // keys compared only
    const auto lapListener = RaceCompetitor::OnLapCompleted.Subscribe([&](RaceCompetitor& c) {
        // Raised at the start and at the first crossing as well; a lap counts once it has a time.
        const int completed = c.lap - 1;
        if (completed < 1 || c.lastLapTime <= 0.0f) return;
        // A car met for the first time starts at 0 here, so its lap 1 is accepted, and a repeated
        // signal for a lap already seen is dropped.
        int& seen = lapsSeen[&c];
        if (completed <= seen) return;
        seen = completed;
        laps.push_back({c.competitorInformation.name, completed, c.lastLapTime});
    });

    // The world-streaming step gives the race its start signal once the player is on the grid; a
    // level without its own connector to that step gets it started from here.
    bool playerSpawned = false, readinessStarted = false;
    // The listener only sets a flag. The loading is started from the loop, after the step that
    // raised the event has returned.
    const auto spawnListener = RaceManager::PlayerSpawned.Subscribe([&](RaceCompetitor&) { playerSpawned = true; });

    bool gridShown = false, autopilot = false, finished = false, done = false;
    std::vector<Engine::Ref<RaceCompetitor>> field; // the grid; eliminated cars leave the race's own list
    RoadWatch road;
    CatchupWatch catchup;
    MusicWatch musicWatch;
    Engine::Ref<MusicPlayer> music;
    Engine::Ref<CatchupManager> catchupManager;
    int profileCurrency = 0, profileXp = 0;
    double raceClock = 0.0;
    bool panelShown = false;
    int pauseStep = 0, pauseFrames = 0; // 1 pressed, 2 paused and released, 3 pressed again, 4 done
    PlayerHold hold(context.HoldPlayer);
    double elapsed = 0.0, playerFinishedAt = -1.0;
    while (!done && elapsed < context.TimeLimit) {
        const double step = context.Step();
        elapsed += step;
        RaceManager* race = RaceManager::instance;
        if (playerSpawned && !readinessStarted) {
            readinessStarted = true;
            if (!Engine::Object::FindInScene<GrivoConnecter>(true))
                loader->StartFakeGrivoLoading(Engine::Object::FindInScene<WorldStreamer>(true));
        }
        if (race && !gridShown && race->raceStarted && !race->raceCompetitors.empty()) {
            gridShown = true;
            // The road watch starts out empty and is replaced here, because the circuit can only
            // be found once the race scene stands.
            road = RoadWatch(CentreLine());
            Say("Grid:");
            int slot = 0;
            for (RaceCompetitor* c : race->raceCompetitors) {
                field.emplace_back(c);
                Say("  " + std::to_string(++slot) + ". " + c->competitorInformation.name + (c->IsPlayer() ? " (player)" : ""));
            }
            catchupManager = Engine::Object::FindInScene<CatchupManager>();
            music = Engine::Object::FindInScene<MusicPlayer>();
            SayTouchLayout();
            // The profile's values at the start, so that the report can show what this race added.
            if (const auto* profile = Client::PlayerDataManager::instance) {
                profileCurrency = profile->playerData.currency;
                profileXp = profile->playerData.xpPoints;
            }
            Say(std::string("The vehicle kit's behaviour override: ") +
                (Platform::VehicleKit::KitSettings::BehaviorOverride()
                     ? "on, behaviour " + std::to_string(Platform::VehicleKit::KitSettings::BehaviorIndex())
                     : std::string("off")));
        }
        if (gridShown && !finished) {
            for (const auto& ref : field)
                if (const RaceCompetitor* c = ref.Get()) road.Watch(*c);
            catchup.Watch(catchupManager.Get(), step);
            // Runs from the pass that showed the grid, whatever the race state, so the pause is
            // not taken out of it. It sets the moments for the panel reading and the pause tap.
            raceClock += step;
            if (!panelShown && raceClock >= kRacePanelAt && playerFinishedAt < 0.0) {
                panelShown = true;
                SayRacePanel(raceClock);
            }
            // The player pauses the race from the touch layout for a second, then plays on.
            if (pauseStep == 0 && raceClock >= kPauseAt && playerFinishedAt < 0.0 && race->raceState == RaceState::Race) {
                // Without a pause button to press, the sequence jumps to its last step and the
                // race runs on without a pause.
                if (TouchPause(true)) {
                    Say("The player taps the touch pause button");
                    pauseStep = 1;
                } else {
                    pauseStep = 4;
                }
            } else if (pauseStep == 1) {
                TouchPause(false);
                Say(std::string("The race is ") + ToString(race->raceState));
                pauseStep = 2;
                // The count starts over here and is raised at the start of each following pass, so
                // the second tap comes on pass number kPauseFrames.
                pauseFrames = 0;
            } else if (pauseStep == 2 && ++pauseFrames >= kPauseFrames) {
                Say("The player taps the touch pause button again");
                TouchPause(true);
                pauseStep = 3;
            } else if (pauseStep == 3) {
                TouchPause(false);
                Say(std::string("The race is ") + ToString(race->raceState));
                pauseStep = 4;
            }
            musicWatch.Watch(music.Get());
        }
        if (race && race->raceStarted && !autopilot) {
            autopilot = true;
            race->EnableAIForPlayerVehicle();
            Say("The player's car is driven by the race autopilot");
        }
        // The post-race pages open at the player's finish and would take the scene away soon after:
        // the player is held on them, watching, until the others are through too.
        const bool playerThrough =
            race && std::any_of(race->raceCompetitors.begin(), race->raceCompetitors.end(),
                                [](const RaceCompetitor* c) { return c->IsPlayer() && c->FinishedOrDisqualified(); });
        // The -1 start value means the player is not through yet, so this happens once. The time
        // is counted from the first pass of the loop, so the loading before the grid is part of
        // it.
        if (playerThrough && playerFinishedAt < 0.0) {
            playerFinishedAt = elapsed;
            Say("The player is through after " + Seconds(static_cast<float>(elapsed)) +
                " of game time; watching the others to the finish");
            hold.Set(true);
        }
        // The first test keeps the -1 out of the subtraction, which would otherwise count the wait
        // from before the race.
        const bool watchedEnough = playerFinishedAt >= 0.0 && elapsed - playerFinishedAt >= kWatchAfterPlayerSeconds;
        // With the race gone there is nothing left to report. Marking it finished skips the
        // results and lets the loop wait for the garage alone, and the hold is ended so the player
        // is free to go on.
        if (!finished && playerFinishedAt >= 0.0 && !race) {
            finished = true;
            Engine::Debug::LogWarning("[Vantor] The race scene went away before the others finished");
            hold.Set(false);
        }
        // Runs once, either when the whole race is over or when the wait after the player's finish
        // has run out. Everything read from the cars is logged here, while the race scene still
        // stands.
        if (race && !finished && (race->raceFinished || watchedEnough)) {
            finished = true;
            if (race->raceFinished)
                Say("Race finished after " + Seconds(static_cast<float>(elapsed)) + " of game time");
            else
                Say("Stopped watching " + std::to_string(static_cast<int>(kWatchAfterPlayerSeconds)) +
                    " s after the player's finish; the others are still racing");
            for (const Lap& lap : laps)
                Say("  Lap " + std::to_string(lap.Number) + " " + lap.Driver + ": " + Seconds(lap.Time));
            // Uses the remembered grid instead of the race's own list, so eliminated cars are
            // listed as well. Cars that no longer exist are left out by ByPosition.
            Say("Final positions:");
            for (const RaceCompetitor* c : ByPosition(field))
                Say("  " + std::to_string(c->position) + ". " + c->competitorInformation.name + (c->IsPlayer() ? " (player)" : "") + " " +
                    (c->disqualified ? std::string("disqualified")
                                     : c->finished ? Seconds(c->totalRaceTime) : std::string("still racing")));
            if (!road.Drivers().empty()) {
                Say("Computer drivers:");
                for (const RoadWatch::Driver& d : road.Drivers()) Say("  " + d.Name + " " + RoadWatch::Describe(d));
            }
            // The catch-up is reported only for a race that has a manager for it and more than one
            // car.
            if (catchupManager && field.size() > 1) catchup.Report();
            std::string skids;
            for (const auto& ref : field) {
                const RaceCompetitor* c = ref.Get();
                if (!c || c->IsPlayer()) continue;
                // The seconds are added up over the wheels, so they can exceed the length of the
                // slide: two wheels at 1.5 s each read "3.0 s on 2 wheels". Wheels that left
                // nothing are not counted.
                float seconds = 0.0f;
                int wheels = 0;
                for (const Dorvex::SkidMarksAi* wheel : c->GetComponentsInChildren<Dorvex::SkidMarksAi>(true)) {
                    seconds += wheel->emittedSeconds;
                    wheels += wheel->emittedSeconds > 0.0f ? 1 : 0;
                }
                skids += (skids.empty() ? "" : ", ") + c->competitorInformation.name + " " + Fixed(seconds, 1) + " s on " +
                         std::to_string(wheels) + (wheels == 1 ? " wheel" : " wheels");
            }
            if (!skids.empty()) Say("Skid trails and smoke of the computer cars' slides: " + skids);
            // Skipped when the watching was cut short, since the race has then not finished.
            if (race->raceFinished)
                if (const auto* profile = Client::PlayerDataManager::instance) {
                    const auto& data = profile->playerData;
                    Say("Racer profile: currency +" + std::to_string(data.currency - profileCurrency) + " (now " +
                        std::to_string(data.currency) + "), experience +" + std::to_string(data.xpPoints - profileXp) +
                        " (now " + std::to_string(data.xpPoints) + "), wins " + std::to_string(data.totalWins) +
                        ", " + Fixed(data.totalDistance, 0) + " m driven");
                }
            // Released only after the report, because the post-race pages may then take away the
            // scene it was read from.
            hold.Set(false);
        }
        // The garage alone is not enough: the run starts in it, so the race must have been marked
        // finished first.
        done = finished && context.InGarage();
    }
    // Both listeners refer to local variables of this function, so they are removed before either
    // return below.
    RaceCompetitor::OnLapCompleted.Unsubscribe(lapListener);
    RaceManager::PlayerSpawned.Unsubscribe(spawnListener);
    if (!done) {
        Engine::Debug::LogError("[Vantor] The race did not end back in the garage within " +
                                std::to_string(static_cast<int>(context.TimeLimit)) + " s of game time" +
                                (finished ? " (the race finished; the post-race pages did not)" : ""));
        return 1;
    }
    Say("Back in the garage. Rewards: coins +" + std::to_string(session->Coins() - coinsBefore) + " (now " +
        std::to_string(session->Coins()) + "), gems +" + std::to_string(session->Gems() - gemsBefore) +
        ", reputation +" + std::to_string(session->Reputations() - reputationBefore));
    return 0;
}

} // namespace Vantor

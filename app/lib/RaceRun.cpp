#include "app/lib/RaceRun.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/GameSession.h"
#include "core/SceneLoader.h"
#include "core/WorldStreamer.h"
#include "engine/core/Object.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/GameCategoryData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/DiContainer.h"
#include "engine/log/Debug.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/career/LevelSystem.h"
#include "race/windows/CategoryWindowView.h"
#include "race/windows/GrivoConnecter.h"

namespace Vantor {

namespace {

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

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(s));
    return text;
}

std::vector<RaceCompetitor*> ByPosition(std::vector<RaceCompetitor*> competitors) {
    std::stable_sort(competitors.begin(), competitors.end(),
                     [](const RaceCompetitor* a, const RaceCompetitor* b) { return a->position < b->position; });
    return competitors;
}

struct Lap {
    std::string Driver;
    int Number = 0;
    float Time = 0.0f;
};

} // namespace

int RunRace(const RaceRequest& request, const RaceRunContext& context) {
    const std::optional<Client::GameMode> mode = ModeNamed(request.mode);
    if (!mode) {
        Engine::Debug::LogError("[Vantor] Unknown game mode " + request.mode);
        return 2;
    }
    std::string relative = "catalog/GameSubCategoryData.json";
    if (const auto* source = context.Registry->FindDataAsset("GameSubCategoryData"); source && !source->RelativePath.empty())
        relative = source->RelativePath;
    std::string error;
    const auto levels = CatalogLoader::LoadFile<GameSubCategoryData>(context.ContentRoot + "/" + relative, &error);
    const GameSubCategoryContainer* modeLevels = levels ? levels->Find(*mode) : nullptr;
    std::string sceneKey;
    if (modeLevels)
        for (const Client::LevelData& level : modeLevels->LevelDatas)
            if (level.LevelId == request.level && level.GameScene) sceneKey = *level.GameScene;
    if (sceneKey.empty()) {
        Engine::Debug::LogError("[Vantor] The catalogue has no level " + std::to_string(request.level) + " of mode " +
                                request.mode);
        return 2;
    }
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
    const int coinsBefore = session->Coins(), gemsBefore = session->Gems(), reputationBefore = session->Reputations();

    // What the mode and level screens do on the player's choice: the mode screen opens the level
    // screen (which writes the first level save) and sets the mode flags.
    session->IsOnlineMode = false;
    if (auto* modes = Engine::Object::FindObjectOfType<CategoryWindowView>(true))
        modes->OnNextButtonClick(*mode);
    else
        Engine::Debug::LogWarning("[Vantor] The garage has no mode screen; starting the level without it");
    session->IsParkingMode = *mode == Client::GameMode::Parking;
    context.Services->Resolve<LevelSystem>().SetLevel(request.level, *mode);
    Say("Starting " + request.mode + " level " + std::to_string(request.level) + " (" + sceneKey + ")");
    loader->LoadWorldAndLevelScene(sceneKey).Forget();

    std::vector<Lap> laps;
    std::map<const RaceCompetitor*, int> lapsSeen; // keys compared only
    const auto lapListener = RaceCompetitor::OnLapCompleted.Subscribe([&](RaceCompetitor& c) {
        // Raised at the start and at the first crossing as well; a lap counts once it has a time.
        const int completed = c.lap - 1;
        if (completed < 1 || c.lastLapTime <= 0.0f) return;
        int& seen = lapsSeen[&c];
        if (completed <= seen) return;
        seen = completed;
        laps.push_back({c.competitorInformation.name, completed, c.lastLapTime});
    });

    // The world-streaming step gives the race its start signal once the player is on the grid; a
    // level without its own connector to that step gets it started from here.
    bool playerSpawned = false, readinessStarted = false;
    const auto spawnListener = RaceManager::PlayerSpawned.Subscribe([&](RaceCompetitor&) { playerSpawned = true; });

    bool gridShown = false, autopilot = false, finished = false, done = false;
    double elapsed = 0.0;
    while (!done && elapsed < context.TimeLimit) {
        elapsed += context.Step();
        RaceManager* race = RaceManager::instance;
        if (playerSpawned && !readinessStarted) {
            readinessStarted = true;
            if (!Engine::Object::FindObjectOfType<GrivoConnecter>(true))
                loader->StartFakeGrivoLoading(Engine::Object::FindObjectOfType<WorldStreamer>(true));
        }
        if (race && !gridShown && race->raceStarted && !race->raceCompetitors.empty()) {
            gridShown = true;
            Say("Grid:");
            int slot = 0;
            for (const RaceCompetitor* c : race->raceCompetitors)
                Say("  " + std::to_string(++slot) + ". " + c->competitorInformation.name + (c->IsPlayer() ? " (player)" : ""));
        }
        if (race && race->raceStarted && !autopilot) {
            autopilot = true;
            race->EnableAIForPlayerVehicle();
            Say("The player's car is driven by the race autopilot");
        }
        // A race is over for the player once the player's car is through, even while the others
        // still drive on: the post-race pages open then and may take the scene away soon after.
        const bool playerThrough =
            race && std::any_of(race->raceCompetitors.begin(), race->raceCompetitors.end(),
                                [](const RaceCompetitor* c) { return c->IsPlayer() && c->FinishedOrDisqualified(); });
        if (race && (race->raceFinished || playerThrough) && !finished) {
            finished = true;
            Say("Race finished after " + Seconds(static_cast<float>(elapsed)) + " of game time");
            for (const Lap& lap : laps)
                Say("  Lap " + std::to_string(lap.Number) + " " + lap.Driver + ": " + Seconds(lap.Time));
            Say("Final positions:");
            for (const RaceCompetitor* c : ByPosition(race->raceCompetitors))
                Say("  " + std::to_string(c->position) + ". " + c->competitorInformation.name + (c->IsPlayer() ? " (player)" : "") + " " +
                    (c->disqualified ? std::string("disqualified")
                                     : c->finished ? Seconds(c->totalRaceTime) : std::string("still racing")));
        }
        done = finished && context.InGarage();
    }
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
